#!/bin/sh
# hcmain end to end in a real terminal (tmux), as a user drives it: the disclaimer,
# the desktop, every pull-down, help, the preferences, the shell escape and the exit.
# Usage: sh hcmain_e2e.sh BIN_DIR
set -u
BIN=$(cd "$1" && pwd)
. "$(dirname "$0")/tmux_helpers.sh"
start_e2e hcmain-e2e

# ---- a fresh data folder -------------------------------------------------------------
if [ -x "$BIN/tallyhawk" ]; then
  "$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init failed"
else
  mkdir -p "$DATA" && printf '99,52,5,6\r\n' > "$DATA/PREFRNCE.nfl"
fi

# ---- a shell in an 80x25 terminal; the programs start from it -------------------------
$T new-session -d -x 80 -y 25 -c "$DATA" \
  "env PS1='e2e\$ ' SHELL=/bin/sh LANG=C.UTF-8 /bin/sh" || fail "tmux did not start"
wait_for 'e2e$'
if [ -x "$BIN/hcintro" ]; then
  $T send-keys "$BIN/hcintro" Enter
  wait_for "press <Space> to continue"
  $T send-keys Space
else
  $T send-keys "$BIN/hcmain" Enter
fi
wait_for "<F1>=HELP"
wait_for "File  Data  Selections"

# ---- every pull-down opens with Alt and its letter, and Esc closes it -----------------
for pair in "f:Information" "d:Schedule entry" "s:One week" "r:Team report" \
            "m:Edit a method" "o:Preferences"; do
  letter=${pair%%:*}
  item=${pair#*:}
  $T send-keys "M-$letter"
  wait_for "$item"
  $T send-keys Escape
  wait_gone "$item"
done

# ---- F1 at the menu: the help screen, and back ---------------------------------------
$T send-keys F1
wait_for "Tallyhawk help"
$T send-keys Escape
wait_gone "Tallyhawk help"

# ---- choice 700: the preferences are saved, the fourth kept --------------------------
$T send-keys M-o
wait_for "Preferences"
$T send-keys p
wait_for "Most selections listed a week:"
$T send-keys 7 Tab 50 Tab 4 Enter
wait_gone "Most selections listed a week:"
prefs=$(od -An -c "$DATA/PREFRNCE.nfl" | tr -s ' ')
[ "$prefs" = " 7 , 5 0 , 4 , 6 \r \n" ] || fail "PREFRNCE.nfl holds: $prefs"

# ---- choice 104: a shell in the same terminal; exit returns to a redrawn desktop ------
$T send-keys M-f
wait_for "Shell"
$T send-keys s
wait_for "Type 'Exit' to return to program"
$T send-keys 'echo SHELL-OK-$((6*7))' Enter
wait_for "SHELL-OK-42"
$T send-keys exit Enter
wait_for "<F1>=HELP"
wait_gone "SHELL-OK-42"
wait_for "File  Data  Selections"

# ---- choice 106: the exit lines, and a terminal that works as before -----------------
$T send-keys M-f
wait_for "Exit Tallyhawk"
$T send-keys x
wait_for 'Thanks for Using:'
wait_for 'Tallyhawk - NFL'
wait_for '$$$$-Good Luck-$$$$'
$T send-keys "stty -a > '$WORK/stty.txt'; echo STTY-\$((1+1))-DONE" Enter
wait_for "STTY-2-DONE"
grep -q -- ' -icanon' "$WORK/stty.txt" && fail "the terminal was left without line editing"
grep -q -- ' -echo ' "$WORK/stty.txt" && fail "the terminal was left without echo"
grep -q -- ' icanon' "$WORK/stty.txt" || fail "stty shows no icanon: $(cat "$WORK/stty.txt")"

echo "hcmain end to end: ok"
