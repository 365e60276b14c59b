#!/bin/sh
# Search groups in hcmain, end to end in a real terminal (tmux, 80x25), as a user types
# it, on a data folder of the 1986-1992 games with two score and two power methods for
# the sides: Selections, Search groups, every method marked (A in each list), groups of
# two over the runs' seasons; the best group of the list is the one the command line's
# search ranks first, with its record; Enter saves it under a name (a name with a quote
# is refused first), and Selections, Evaluate a group then reports the same record. The
# saved group is checked in the method file with sqlite3.
# Usage: sh search_e2e.sh BIN_DIR SCORES_CSV
set -u
BIN=$(cd "$1" && pwd)
CSV=$2
. "$(dirname "$0")/tmux_helpers.sh"
start_e2e search-e2e
DB="$DATA/nfl.db2"
WAIT_SECONDS=60  # a search and an evaluation take a while under the sanitizers

keys() { $T send-keys "$@"; sleep 0.2; }
tool() { (cd "$DATA" && "$BIN/tallyhawk" "$@") || fail "tallyhawk $*"; }

"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init"
tool import "$CSV" --seasons 1986-1992 >/dev/null 2>&1
tool method add sides score Recent --games 1 --offvsdeff 60 >/dev/null
tool method add sides score Longer --games 3 --offvsdeff 1 >/dev/null
tool method add sides power Tens --points-per-unit 10 --offvsdeff 1 >/dev/null
tool method add sides power Fives --points-per-unit 5 --offvsdeff 2 >/dev/null

# The command line's best group of two: its members and its record.
best=$(tool search sides --all-methods --size 2 --top 1 --json 2>/dev/null)
members=$(echo "$best" | sed 's/.*"Groups":\[{"Members":\["\([^]]*\)"\].*/\1/; s/","/ + /')
wins=$(echo "$best" | sed 's/.*"Groups":\[{[^}]*"Wins":\([0-9]*\).*/\1/')
losses=$(echo "$best" | sed 's/.*"Groups":\[{[^}]*"Losses":\([0-9]*\).*/\1/')
record="$wins-$losses"
case "$record" in
  *[!0-9-]* | -* | *-) fail "the command line's search gave no best group: $best" ;;
esac

$T new-session -d -x 80 -y 25 -c "$DATA" "env LANG=C.UTF-8 $BIN/hcmain" || fail "tmux did not start"
wait_for "<F1>=HELP"

# ---- Selections, Search groups: Sides, then every method of both types marked --------
keys M-s
wait_for "Search groups"
keys s
wait_for "Totals"
keys Enter                 # Sides
wait_for "Done, 0 marked"
keys Enter                 # Adjusted Scores
wait_for "Mark score methods:"
keys Space Down Down       # Down does not mark: only the first is marked
wait_for "* Longer"
screen_has "* Recent" && fail "Down marked a method"
keys a                     # all of them
wait_for "* Recent"
keys Enter
wait_for "Adjusted Scores 2"
keys Enter                 # Power Ratings, chosen next
wait_for "Mark power methods:"
keys a Enter
wait_for "Done, 4 marked"
keys Enter

# ---- the search dialog: groups of two over the runs' seasons ---------------------------
wait_for "4 methods marked."
screen_has "1986   to 1991" || fail "the seasons are not the runs' seasons"
keys 2 Tab
wait_for "6 groups to evaluate."
keys Enter
wait_for "Search groups: the best by units"
wait_for "6 groups of 2 from 4 methods, 1986-1991"
screen_has "Reality Check p" || fail "no p-values above the list"
$T capture-pane -p | grep -q "^║ *1  $record  .*$members" ||
  fail "the best group is not $members with $record as the command line found"

# ---- Enter saves it: a name that could never be run is refused, the next is taken -------
keys Enter
wait_for "Save as a group"
keys 'Say "when"' Enter
wait_for "Not saved"
keys Space
wait_for "Name of the group:"
keys Found Enter              # the first key replaces the name
wait_for "Saved the group \"Found\" (2 members)"
keys Space
wait_gone "Saved the group"
keys Escape
wait_gone "Search groups: the best by units"
wait_for "<F1>=HELP"

first=$(echo "$members" | sed 's/ + .*//; s/^score://; s/^power://')
second=$(echo "$members" | sed 's/.* + //; s/^score://; s/^power://')
got=$(sqlite3 -separator '|' "$DB" "SELECT AVGVSCONSNS, DEVIATIONS, trim(METHODUSED1),
  trim(METHODUSED2), trim(METHODUSED3) FROM \"Group\" WHERE trim(DESCRIPTION) = 'Found'")
[ "$got" = "1|10|$first|$second|NOT IN USE" ] || fail "the saved group is '$got'"

# ---- evaluated over all seasons: the same record ----------------------------------------
keys M-s
wait_for "Evaluate a group"
keys e
wait_for "Totals"
keys Enter
wait_for "Choose a group:"
wait_for "Found"
keys Enter
wait_for "Evaluation"
wait_for "Group  Found"
$T capture-pane -p | grep -q "Totals .* $record " ||
  fail "the evaluation of Found does not report $record"
keys Escape
wait_for "<F1>=HELP"
keys M-f x
echo "search_e2e: ok"
