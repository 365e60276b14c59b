#!/bin/sh
# The weekly routine from files: 'tallyhawk import --update' with the schedule of a new
# week (no lines, no scores), then its lines, then its scores, on a data folder of the
# 1986-1993 games. Checks the rows with sqlite3 and that every rating equals what
# 'tallyhawk recompute' gives. With a third argument, leaves the games table there as
# text (weekly_e2e.sh compares it with the screens' result).
# Usage: sh weekly_import_e2e.sh BIN_DIR SCORES_CSV [DUMP_FILE]
set -u
BIN=$(cd "$1" && pwd)
CSV=$2
DUMP=${3:-}
WORK=$(mktemp -d)
DATA="$WORK/data"
trap 'rm -rf "$WORK"' EXIT INT TERM

fail() {
  echo "FAIL: $*"
  exit 1
}
. "$(dirname "$0")/weekly_folder.sh"

make_weekly_folder "$BIN" "$CSV" "$DATA" || fail "the data folder could not be made"

# update FILE-NAME ROW-FORMAT: one file of the week, imported with --update.
update() {
  {
    echo "season,week,visitor,home,visitor_score,home_score,spread,total"
    echo "$NEW_GAMES" | awk -v s=$((1900 + NEW_SEASON)) -v w=$NEW_WEEK -v f="$2" '{
      if (f == "schedule") printf "%s,%s,%s,%s,,,,\n", s, w, $1, $2
      if (f == "lines") printf "%s,%s,%s,%s,,,%s,%s\n", s, w, $1, $2, $3, $4
      if (f == "scores") printf "%s,%s,%s,%s,%s,%s,%s,%s\n", s, w, $1, $2, $5, $6, $3, $4 }'
  } > "$WORK/$1.csv"
  (cd "$DATA" && "$BIN/tallyhawk" import --update "$WORK/$1.csv") > "$WORK/$1.out" 2>&1 ||
    fail "import --update of the $1: $(cat "$WORK/$1.out")"
}

update schedule schedule
grep -q "^Imported 3 games" "$WORK/schedule.out" || fail "schedule: $(cat "$WORK/schedule.out")"
update lines lines
grep -q "^Updated 3 games" "$WORK/lines.out" || fail "lines: $(cat "$WORK/lines.out")"
grep -qF "season 1993, week 22, Bears at Lions: spread 99 -> -3.5, total 99 -> 41" \
  "$WORK/lines.out" || fail "lines: $(cat "$WORK/lines.out")"
update scores scores
grep -qF "Eagles at Packers: scores (visitor-home) 0-0 -> 10-31" "$WORK/scores.out" ||
  fail "scores: $(cat "$WORK/scores.out")"

check_new_week "$DATA"
check_equals_recompute "$DATA"
[ -n "$DUMP" ] && dump_games "$DATA" > "$DUMP"
echo "weekly routine by import --update: ok"
