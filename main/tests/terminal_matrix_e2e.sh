#!/bin/sh
# The terminal is left as it was, whatever ends a screen program: each event of the
# table below on each kind of screen, in a real terminal (tmux, 80x25) started from a
# shell. Events: Ctrl+C, Ctrl+\, SIGTERM, SIGHUP, Ctrl+Z then fg (and SIGTERM), and a
# terminal that vanishes (its pane or its whole session killed). Screens: hcintro's
# disclaimer; hcmain's desktop, a pull-down, a dialog, a pick list; the totals
# handicapper's report; the sides handicapper's progress screen. After each: the program has ended (by that
# signal: status 128+N), `stty -g` prints what it printed before, tmux's
# alternate-screen, cursor, keypad and mouse modes are as before, and the three
# databases pass SQLite's integrity check. After a vanished terminal the program has
# ended within 10 seconds (it never spins on a dead input).
# Usage: sh terminal_matrix_e2e.sh BIN_DIR SCORES_CSV
set -u
BIN=$(cd "$1" && pwd)
CSV=$2
HERE=$(cd "$(dirname "$0")" && pwd)
SOCK="terminal-matrix-$$"
T="tmux -L $SOCK -f /dev/null"
WORK=$(mktemp -d)
DATA="$WORK/data"
PIDFILE="$WORK/program.pid"

cleanup() {
  [ -s "$PIDFILE" ] && kill -KILL "$(cat "$PIDFILE")" 2>/dev/null
  $T kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

. "$HERE/tmux_helpers.sh"

# The pane's terminal modes, as tmux keeps them.
MODES='alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag}'
MODES="$MODES cursor-keys=#{keypad_cursor_flag} mouse=#{mouse_any_flag}#{mouse_all_flag}"
MODES="$MODES#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag} insert=#{insert_flag}"
MODES="$MODES origin=#{origin_flag} wrap=#{wrap_flag}"
modes() { $T display -p "$MODES"; }

keys() { $T send-keys "$@"; sleep 0.1; }

# ---- the data folder: games of many seasons (a progress screen that lasts), and a
# sides group of ten methods to evaluate ---------------------------------------------
"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init failed"
(cd "$DATA" && "$BIN/tallyhawk" import "$CSV" --seasons 1986-2023 --add-teams >/dev/null) ||
  fail "the import failed"
members=""
for i in 1 2 3 4 5; do
  (cd "$DATA" && "$BIN/tallyhawk" method add sides score "S$i" --games "$i" >/dev/null &&
    "$BIN/tallyhawk" method add sides power "P$i" --points-per-unit $((i + 8)) >/dev/null) ||
    fail "tallyhawk method add failed"
  members="$members score:S$i power:P$i"
done
# shellcheck disable=SC2086 # one word a member
(cd "$DATA" && "$BIN/tallyhawk" group add sides G1 $members >/dev/null) ||
  fail "tallyhawk group add failed"

# ---- the screens: how each is reached from hcmain's desktop, and what shows it -------
# reach_KIND types the keys; SHOWN_KIND is a text of the screen once it is there. The
# disclaimer is the one screen of another program: hcintro, before hcmain.
reach_disclaimer() { :; }
SHOWN_disclaimer="press <Space> to continue"
reach_desktop() { :; }
SHOWN_desktop="File  Data  Selections"
reach_pulldown() { keys M-f; }
SHOWN_pulldown="Pack the databases"
reach_dialog() { keys M-o; keys p; }
SHOWN_dialog="Most selections listed a week:"
reach_picklist() {
  keys M-r
  keys t
  wait_for "A   B   C   D   E"
  keys B Enter
}
SHOWN_picklist="Buccaneers"
reach_report() {  # hctotals: Best Selections of the latest season's first week
  keys M-s
  keys o
  keys Down Enter
  keys Enter
  wait_for "Choose a season:"
  keys Enter
  wait_for "Choose a week:"
  keys Enter
}
SHOWN_report="Enter or Esc: main menu"
reach_progress() {  # hcsides1 evaluating the group over every season
  keys M-s
  keys e
  keys Enter
  wait_for "Choose a group:"
  $T send-keys Enter
}
SHOWN_progress="Going through the games"

# wait_shown KIND: the screen is there.
wait_shown() {
  eval "wait_for \"\$SHOWN_$1\""
}

# wait_ended WHAT: the program's process is gone within 10 s.
wait_ended() {
  pid=$(cat "$PIDFILE")
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $i -ge 100 ] && fail "$1: the program still runs 10 s later"
    sleep 0.1
    i=$((i + 1))
  done
}

# check_sane CASE STATUS: the program ended with STATUS; the shell's terminal is as it
# was before the program started.
check_sane() {
  $T send-keys "echo \"STATUS=\$?\"; stty -g > '$WORK/stty.after'; echo CASE-\$((6*7))-DONE" Enter
  wait_for "CASE-42-DONE"
  screen_has "STATUS=$2" || fail "$1: the program did not end with status $2"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "$1: stty -g was $(cat "$WORK/stty.before"), now $(cat "$WORK/stty.after")"
  now=$(modes)
  [ "$now" = "$BEFORE" ] || fail "$1: the terminal's modes were
  $BEFORE
now
  $now"
}

check_databases() {
  for db in nfl.db1 nfl.db2 nfl.db3; do
    got=$(sqlite3 "$DATA/$db" "PRAGMA integrity_check")
    [ "$got" = ok ] || fail "$1: $db fails the integrity check: $got"
  done
}

# ---- the events -----------------------------------------------------------------------
# Each takes the case name and leaves the program ended and checked where it can be.
event_ctrl_c() { keys C-c; wait_ended "$1"; check_sane "$1" 130; }
event_ctrl_backslash() { keys 'C-\'; wait_ended "$1"; check_sane "$1" 131; }
event_sigterm() { kill -TERM "$(cat "$PIDFILE")"; wait_ended "$1"; check_sane "$1" 143; }
event_sighup() { kill -HUP "$(cat "$PIDFILE")"; wait_ended "$1"; check_sane "$1" 129; }
event_suspend() {
  keys C-z
  $T send-keys "stty -g > '$WORK/stty.after'; echo STOPPED-\$((6*7))" Enter
  wait_for "STOPPED-42"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$1: stty -g differs while stopped"
  now=$(modes)
  [ "$now" = "$BEFORE" ] || fail "$1: while stopped the modes are $now, not $BEFORE"
  # fg continues it: its screen and its modes come back (a progress screen may have
  # become the report meanwhile).
  $T send-keys fg Enter
  if [ "$2" = progress ]; then
    i=0
    until [ "$($T display -p '#{alternate_on}')" = 1 ]; do
      [ $i -lt 100 ] || fail "$1: the program's screen did not come back"
      sleep 0.1
      i=$((i + 1))
    done
  else
    wait_shown "$2"
    now=$(modes)
    [ "$now" = "$RUNNING" ] || fail "$1: after fg the modes are $now, not $RUNNING as before"
  fi
  kill -TERM "$(cat "$PIDFILE")"
  wait_ended "$1"
  check_sane "$1" 143
}
event_pane_killed() {
  $T split-window -d "sleep 600"  # the session outlives the program's pane
  $T kill-pane -t "$PANE"
  wait_ended "$1"
}
event_session_killed() {
  $T kill-session
  wait_ended "$1"
}

# A shell in a new tmux server (the last one may still be on its way out: then again).
start_shell() {
  tries=0
  until $T new-session -d -x 80 -y 25 -c "$DATA" \
    "env PS1='e2e\$ ' SHELL=/bin/sh LANG=C.UTF-8 /bin/sh" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || fail "tmux did not start"
    sleep 0.1
  done
}

EVENTS=${MATRIX_EVENTS:-"ctrl_c ctrl_backslash sigterm sighup suspend pane_killed session_killed"}
SCREENS=${MATRIX_SCREENS:-"disclaimer desktop pulldown dialog picklist report progress"}

cases=0
for screen in $SCREENS; do
  for event in $EVENTS; do
    name="$event on the $screen"
    [ -n "${VERBOSE:-}" ] && echo "$name"
    : > "$PIDFILE"
    start_shell
    wait_for 'e2e$'
    PANE=$($T display -p '#{pane_id}')
    $T send-keys "stty -g > '$WORK/stty.before'; clear" Enter
    wait_gone "stty -g"
    BEFORE=$(modes)
    # exec keeps the process id through hcmain's hand-over to a handicapper.
    program=hcmain
    [ "$screen" = disclaimer ] && program=hcintro
    $T send-keys "sh -c 'echo \$\$ > \"$PIDFILE\"; exec \"$BIN/$program\"'" Enter
    [ "$screen" = disclaimer ] || wait_for "$SHOWN_desktop"
    "reach_$screen"
    wait_shown "$screen"
    RUNNING=$(modes)
    "event_$event" "$name" "$screen"
    check_databases "$name"
    $T kill-server 2>/dev/null
    cases=$((cases + 1))
  done
done

echo "terminal matrix: $cases cases, the terminal sane after each"
