#!/bin/sh
# The selection flow's lists in a real terminal (tmux), as a user meets them: a mouse
# click on Sides (press, then release during the one-second pause) shows the
# Best/Manual list; keys typed during the pause are kept; F1 in a pull-down and in the
# lists shows help. The mouse is tried in both encodings terminals send: the old
# X10 form (TERM=screen) and the SGR form (TERM=xterm-256color).
# Usage: sh selection_lists_e2e.sh BIN_DIR
set -u
BIN=$(cd "$1" && pwd)
SOCK="selection-lists-e2e-$$"
WORK=$(mktemp -d)
DATA="$WORK/data"

cleanup() {
  for term in screen xterm-256color; do tmux -L "$SOCK-$term" -f /dev/null kill-server 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

. "$(dirname "$0")/tmux_helpers.sh"

# A left click at a screen row and column (from 1), press and release as a mouse
# sends them, in the encoding of the terminal type.
click() {
  row=$1 col=$2 term=$3
  if [ "$term" = screen ]; then
    # X10: ESC [ M, then button, column and row, each plus 32; the release is button 3.
    x=$(printf '%x' $((32 + col)))
    y=$(printf '%x' $((32 + row)))
    $T send-keys -H 1b 5b 4d 20 "$x" "$y"
    sleep 0.08
    $T send-keys -H 1b 5b 4d 23 "$x" "$y"
  else
    $T send-keys -l "$(printf '\033[<0;%d;%dM' "$col" "$row")"
    sleep 0.08
    $T send-keys -l "$(printf '\033[<0;%d;%dm' "$col" "$row")"
  fi
}

"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init failed"

for term in screen xterm-256color; do
  # A server of its own for each terminal type: a server still going down would
  # refuse the next session on the same socket.
  T="tmux -L $SOCK-$term -f /dev/null"
  $T new-session -d -x 80 -y 25 -c "$DATA" "env LANG=C.UTF-8 TERM=$term '$BIN/hcmain'" ||
    fail "tmux did not start"
  wait_for "<F1>=HELP"

  # ---- F1 in a pull-down: its help over the open menu; Esc closes only the help ------
  $T send-keys M-s
  wait_for "One week"
  $T send-keys F1
  wait_for "Help: Selections"
  $T send-keys Escape
  wait_gone "Help: Selections"
  screen_has "One week" || fail "$term: the pull-down closed with its help"

  # ---- a click on Sides: the Best/Manual list appears after the pause ----------------
  $T send-keys Enter  # One week
  wait_for "Totals"
  click 3 18 "$term"  # the list is at row 2, column 15: Sides is on row 3
  wait_for "Best Selections"
  wait_for "Manual Selections"
  # F1 in the list: its help; Esc closes the help, the list stays and Esc leaves it.
  $T send-keys F1
  wait_for "Help: Best or Manual"
  $T send-keys Escape
  wait_gone "Help: Best or Manual"
  screen_has "Best Selections" || fail "$term: the list went with its help"
  $T send-keys Escape  # no mode was ever chosen: back to the menu, no season asked
  wait_gone "Best Selections"
  screen_has "Choose a season" && fail "$term: Esc went on to the season picker"

  # ---- typed ahead: Enter on Sides and Enter on Best at once -------------------------
  $T send-keys M-s
  wait_for "One week"
  $T send-keys Enter
  wait_for "Totals"
  $T send-keys Enter Enter
  wait_for "Choose a season"  # the second Enter, typed during the pause, was kept
  $T send-keys Escape
  wait_gone "Choose a season"
  $T kill-server
done

echo "selection lists end to end: ok"
