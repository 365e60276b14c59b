#!/bin/sh
# Methods and groups in hcmain, end to end in a real terminal (tmux, 80x25), as a user
# types them, on a data folder of the 1986-1993 games: two score methods and two power
# methods for the sides (Methods, New method), a group of three of them (Methods, New
# group), the group opened again and saved (Methods, Edit a group), evaluated over all
# seasons (Selections, Evaluate a group), then the delete of a method the group uses
# (refused, the message names the group) and of one it does not use (gone). Each step
# is checked in the method file with sqlite3.
# Usage: sh methods_e2e.sh BIN_DIR SCORES_CSV
set -u
BIN=$(cd "$1" && pwd)
CSV=$2
. "$(dirname "$0")/tmux_helpers.sh"
start_e2e methods-e2e
DB="$DATA/nfl.db2"

# Waits up to 30 s (the evaluation takes a while) for a text on the screen.
wait_for() {
  i=0
  while [ $i -lt 300 ]; do
    screen_has "$1" && return 0
    $T has-session 2>/dev/null || fail "the programs ended while waiting for: $1"
    sleep 0.1
    i=$((i + 1))
  done
  fail "waited 30 s for: $1"
}

keys() { $T send-keys "$@"; sleep 0.15; }
sql() { sqlite3 -separator '|' "$DB" "$1"; }
expect_sql() {
  got=$(sql "$1")
  [ "$got" = "$2" ] || fail "$1
gave:
$got
instead of:
$2"
}

"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init"
(cd "$DATA" && "$BIN/tallyhawk" import "$CSV" >/dev/null) || fail "tallyhawk import"
$T new-session -d -x 80 -y 25 -c "$DATA" "env LANG=C.UTF-8 $BIN/hcmain" || fail "tmux did not start"
wait_for "<F1>=HELP"

# methods ITEM-LETTER: a choice of the Methods menu, then Sides in the type list.
methods() {
  keys M-m
  keys "$1"
  wait_for "Totals"
  keys Enter
}

# ---- two score methods: the defaults, and one of the values typed ------------------
methods n
wait_for "Power Ratings"
keys Enter
wait_for "Its name: S99-50D99 0L99 -99"
keys Escape  # Esc saves
wait_gone "Score method"

methods n
wait_for "Power Ratings"
keys Enter
wait_for "Its name:"
keys 100 Tab 3 Tab 10 Tab 2 Tab 14 Tab
keys -- -14
keys Tab
wait_for "Its name: S3-100D10 2L14 -14"
keys Enter
wait_gone "Score method"

# ---- two power methods, named ---------------------------------------------------------
for name in "Power Both" "Spare"; do
  methods n
  wait_for "Power Ratings"
  keys Down Enter
  wait_for "Power method"
  keys "$name" Tab 10 Tab
  keys Enter
  wait_gone "Power method"
done

expect_sql "SELECT METHODNAME, OFFVSDEFF, GAMESTOCONSIDER, MAXDEVIATIONLINE, MINDEVIATIONLINE,
  MAXIMUMLINE, MINIMUMLINE FROM ScoreDesign ORDER BY rowid" \
"S99-50D99 0L99 -99|50|99|99|0|99|-99
S3-100D10 2L14 -14|100|3|10|2|14|-14"
expect_sql "SELECT trim(METHODNAME), POINTSPERUNIT, OFFVSDEFF, NEUTRALIZEPOWER FROM PowerDesign
  ORDER BY rowid" \
"Power Both|10|1|1
Spare|10|1|1"

# ---- a group of three: slots 1 to 3 through the method list, then its name ---------
methods w
wait_for " 1         NOT IN USE"
keys Tab Tab Tab     # the member slots, slot 1
keys Tab Enter       # Choose method
wait_for "Power Ratings"
keys Enter           # Adjusted Scores
wait_for "Score methods:"
keys Enter           # S3-100D10 2L14 -14, the first by name
wait_for " 1  SCORE  S3-100D10 2L14 -14"
keys BTab Down Tab Enter
wait_for "Power Ratings"
keys Enter
wait_for "Score methods:"
keys Down Enter
wait_for " 2  SCORE  S99-50D99 0L99 -99"
keys BTab Down Tab Enter
wait_for "Power Ratings"
keys Down Enter
wait_for "Power methods:"
keys Enter           # Power Both
wait_for " 3  POWER  Power Both"
keys BTab BTab BTab BTab   # back to the name, which the last method gave the group
keys Trio Tab Tab 1 Tab    # and one dissenting member tolerated
keys Escape
wait_gone " 3  POWER  Power Both"

group_rows="Trio|2|1|86|1|22|SCORE|S3-100D10 2L14 -14|SCORE|S99-50D99 0L99 -99|POWER|Power Both||NOT IN USE"
group_sql="SELECT trim(DESCRIPTION), AVGVSCONSNS, DEVIATIONS, BEGINNINGYEAR, BEGINNINGWEEK,
  ENDINGWEEK, trim(METHODTYPE1), trim(METHODUSED1), trim(METHODTYPE2), trim(METHODUSED2),
  trim(METHODTYPE3), trim(METHODUSED3), trim(METHODTYPE4), trim(METHODUSED4) FROM \"Group\""
expect_sql "$group_sql" "$group_rows"

# ---- opened again: the members where they were; saved under its name, replaced ------
methods g
wait_for "Choose a group:"
keys Enter
wait_for " 3  POWER  Power Both"
screen_has "Trio" || fail "the group's name is not shown"
keys Escape
wait_gone " 3  POWER  Power Both"
expect_sql "$group_sql" "$group_rows"

# ---- evaluated over all seasons ------------------------------------------------------
keys M-s
wait_for "Evaluate a group"
keys e
wait_for "Totals"
keys Enter
wait_for "Choose a group:"
keys Enter
wait_for "Evaluation"
wait_for "Trio"
keys Escape
wait_gone "Evaluation"
wait_for "<F1>=HELP"
standings=0
for k in $(seq 1 21); do
  n=$(sql "SELECT COUNT(*) FROM WEEK$k WHERE trim(GROUPNAME) = 'Trio'")
  standings=$((standings + n))
done
[ "$standings" -gt 0 ] || fail "the evaluation wrote no week standings for Trio"

# ---- delete a method the group uses: refused, the message says which group ------------
methods d
wait_for "Power Ratings"
keys Enter
wait_for "Delete which score method?"
keys Enter
wait_for "Not deleted"
screen_has "group \"Trio\"" || fail "the message does not name the group"
keys Space
wait_gone "Not deleted"
expect_sql "SELECT COUNT(*) FROM ScoreDesign" "2"

# ---- and one it does not use: gone ---------------------------------------------------
methods d
wait_for "Power Ratings"
keys Down Enter
wait_for "Delete which power method?"
keys Down Enter      # Spare
sleep 0.5
screen_has "Not deleted" && fail "Spare was not deleted"
expect_sql "SELECT trim(METHODNAME) FROM PowerDesign" "Power Both"
expect_sql "SELECT COUNT(*) FROM ScoreDesign" "2"
expect_sql "$group_sql" "$group_rows"

keys M-f x
echo "methods_e2e: ok"
