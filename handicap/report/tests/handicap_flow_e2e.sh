#!/bin/sh
# The handicapping flow end to end, as a user works it, in a real terminal (tmux):
# a data folder with the real games of 1986-1993, a group of three methods, the
# group evaluated over all seasons from hcmain (Selections, Evaluate a group), the
# evaluation report read, the week standings checked in the database, then the best
# selections of a week of 1992 (Selections, One week) and the selections report read,
# and back at hcmain's desktop after each.
#
# usage: sh handicap_flow_e2e.sh BIN_DIR sides|totals GAMES_CSV
set -eu
BIN=$1
VARIANT=$2
GAMES=$3

SOCKET="tallyhawk-flow-$VARIANT-$$"
WORK=$(mktemp -d)
DATA="$WORK/data"
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"  # the server may leave its socket file
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

T="tmux -L $SOCKET"
. "$(dirname "$0")/../../../main/tests/tmux_helpers.sh"
keys() { $T send-keys -t flow "$@"; }
tool() { (cd "$DATA" && "$BIN/tallyhawk" "$@") >/dev/null || fail "tallyhawk $*"; }

# ---- the data folder, the methods and the group ------------------------------------
"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init"
tool import "$GAMES"
if [ "$VARIANT" = sides ]; then
  DB=nfl.db2
  TYPE_KEYS=""          # Sides is the first entry of the handicap type list
  tool method add sides power "Power Both" --offvsdeff 1 --points-per-unit 10
  tool method add sides power "Power Offence" --offvsdeff 2 --points-per-unit 10
else
  DB=nfl.db3
  TYPE_KEYS="Down"      # Totals is the second
  tool method add totals power "Power Both" --offvsdeff 1 --points-per-unit 20
  tool method add totals power "Power Offence" --offvsdeff 2 --points-per-unit 20
fi
tool method add "$VARIANT" score "Score Recent" --games 3
tool group add "$VARIANT" "Trio" "power:Power Both" "score:Score Recent" "power:Power Offence"

# ---- hcmain ----------------------------------------------------------------------
tmux -L "$SOCKET" -f /dev/null new-session -d -s flow -x 80 -y 25 -c "$DATA" \
  "env LANG=C.UTF-8 TERM=screen '$BIN/hcmain'"
wait_for_match '<F1>=HELP'

# Picks the handicap type in the list hcmain shows first.
pick_type() {
  wait_for_match 'Totals'
  if [ -n "$TYPE_KEYS" ]; then keys $TYPE_KEYS; fi
  keys Enter
}

# ---- evaluate the group over all seasons ---------------------------------------------
keys M-s
wait_for_match 'Evaluate a group'
keys e
pick_type
wait_for_match 'Trio'
keys Enter
wait_for_match '═ Evaluation ═'
wait_for_match 'Season +All Records'
wait_for_match 'Group +Trio'
# Week rows: week number, games, % picked, won-lost, win %, net units.
screen_text | grep -Eq '║  1 +[0-9]+ +[0-9]+\.[0-9] +[0-9]+-[0-9]+ +[0-9]+\.[0-9] +-?[0-9]+\.[0-9]' \
  || fail "the row of week 1 is not filled"
screen_text | grep -Eq '║ 12 +[0-9]+ ' || fail "the first display does not reach week 12"
screen_text | grep -Eq 'Totals +[0-9]+\.[0-9]% +[0-9]+-[0-9]+ +[0-9]+\.[0-9]% +-?[0-9]+\.[0-9]' \
  || fail "the totals line is not filled"
keys Down
wait_for_match '║  2 +[0-9]+ '
keys Escape
wait_for_match '<F1>=HELP'
screen_text | grep -q 'Evaluation' && fail "the evaluation report is still on the screen"

# The evaluation wrote the group's week standings and the evaluation preferences.
standings=0
for k in $(seq 1 21); do
  n=$(sqlite3 "$DATA/$DB" "SELECT COUNT(*) FROM WEEK$k WHERE trim(GROUPNAME) = 'Trio'")
  standings=$((standings + n))
done
[ "$standings" -gt 0 ] || fail "no week standings were written for the group"
head -c 8 "$DATA/PREFRNCE.nfl" | grep -q '^99,52,5,' || fail "PREFRNCE.nfl does not start with 99,52,5"

# ---- best selections for a week of 1992 -----------------------------------------------
# A week whose standings let the group pick (at least 52 % of at least 5 games).
week=""
for k in $(seq 1 17); do
  n=$(sqlite3 "$DATA/$DB" \
    "SELECT COUNT(*) FROM WEEK$k WHERE WINPERCENTAGE >= 52 AND NUMBEROFGAMES >= 5")
  if [ "$n" -gt 0 ]; then week=$k; break; fi
done
[ -n "$week" ] || fail "no week of the standings qualifies for automatic selection"

keys M-s
wait_for_match 'One week'
keys o
pick_type
wait_for_match 'Best Selections'
keys Enter
wait_for_match '═ Season ═'
keys Down Enter                     # the seasons come newest first: 93, 92
wait_for_match '═ Week ═'
i=1
while [ "$i" -lt "$week" ]; do keys Down; i=$((i + 1)); done
keys Enter
wait_for_match '═ Selections ═'
wait_for_match 'Season 92'
wait_for_match "Week +$week +Group: Optimized"
# At least one listed pick: two team names, the line, a projection or NO BET, the score.
screen_text | grep -Eq '║ [A-Z][A-Za-z .]+ +[A-Z][A-Za-z .]+.* +-?[0-9]+\.[0-9] +(-?[0-9]+\.[0-9]|NO BET) +[0-9]+ +[0-9]+ ' \
  || fail "no pick is listed for week $week of 1992"
screen_text | grep -Eq 'Straight +[0-9]+-[0-9]+ +vs line +[0-9]+-[0-9]+ +Won +[0-9]+\.[0-9]%' \
  || fail "the summary line is not filled"
keys F1
wait_for_match 'Help: Selections'
keys Escape
wait_for_match '═ Selections ═'
keys Enter
wait_for_match '<F1>=HELP'
screen_text | grep -q 'Net units' && fail "the selections report is still on the screen"

echo "handicapping flow ($VARIANT): evaluation of all seasons and best selections of week $week, 1992: ok"
