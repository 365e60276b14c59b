#!/bin/sh
# Behaviour check of the handicappers: the batch JSON of a fixed set of runs, byte for
# byte, against the figures committed in handicap/tests/batch_json.sha256.
#
# Two data folders with the games of 1986-1993, for sides and for totals:
# - the demo folder as scripts/run.sh makes it (two sample methods and the group
#   "Sample pair"): the group evaluated over seasons 86-91 (writing the week
#   standings), its selections of one week of 1990, its run over seasons 86-93, the
#   best selections of a few weeks;
# - the demo folder with two more methods and three more groups, every group evaluated,
#   then the best selections of every week of 1992 and 1993 and the season run of 1992
#   by the best groups (the runs whose picks depend on every group's standings).
#
# usage: sh scripts/batch_check.sh BIN_DIR GAMES_CSV           compare
#        sh scripts/batch_check.sh BIN_DIR GAMES_CSV --write   rewrite the figures
# A change that is meant to change the handicappers' output rewrites the figures in
# the same commit, and says so.
set -eu
BIN=$(cd "$1" && pwd)
GAMES=$2
MODE=${3:-compare}
EXPECTED="$(cd "$(dirname "$0")/.." && pwd)/handicap/tests/batch_json.sha256"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
ACTUAL="$WORK/actual.sha256"
: > "$ACTUAL"

tool() { (cd "$DATA" && "$BIN/tallyhawk" "$@") >/dev/null; }
# run NAME TYPE FIRST LAST FIRSTWEEK LASTWEEK SELECTION SCOPE: one line of figures.
run() {
  printf '"%s","%s","%s","%s","","","%s","","","%s"\r\n' "$3" "$4" "$5" "$6" "$7" "$8" \
    > "$DATA/Handicap.chn"
  (cd "$DATA" && "$BIN/tallyhawk" handicap "$2" > "$WORK/out.json") || true
  echo "$(sha256sum < "$WORK/out.json" | cut -d' ' -f1)  $(basename "$DATA") $1" >> "$ACTUAL"
}
group() { printf '%-21s' "$1"; }  # a group's name as hcmain hands it on: 21 characters

# make_demo DIR: the folder scripts/run.sh makes.
make_demo() {
  DATA=$1
  "$BIN/tallyhawk" init "$DATA" >/dev/null
  tool import "$GAMES" --seasons 1986-1993
  for type in sides totals; do
    tool method add $type power "Power Both" --offvsdeff 1 --points-per-unit 10
    tool method add $type score "Score Recent" --games 3
    tool group add $type "Sample pair" "power:Power Both" "score:Score Recent"
  done
}

make_demo "$WORK/demo"
for type in sides totals; do
  run "$type evaluation 86-91" $type 86 91 1 21 "$(group "Sample pair")" ALL
  run "$type group 90/7" $type 90 90 7 7 "$(group "Sample pair")" WEEK
  run "$type seasons 86-93" $type 86 93 1 21 "$(group "Sample pair")" ALL
  for week in 1 9 17; do run "$type best 92/$week" $type 92 92 $week $week AUTOMATIC WEEK; done
done

make_demo "$WORK/groups"
for type in sides totals; do
  tool method add $type power "Power Offence" --offvsdeff 2 --points-per-unit 8
  tool method add $type score "Score Long" --games 8
  tool group add $type "Power pair" "power:Power Both" "power:Power Offence"
  tool group add $type "Score pair" "score:Score Recent" "score:Score Long" --consensus
  tool group add $type "All four" "power:Power Both" "power:Power Offence" \
    "score:Score Recent" "score:Score Long"
  for g in "Sample pair" "Power pair" "Score pair" "All four"; do
    run "$type evaluation 86-91 $g" $type 86 91 1 21 "$(group "$g")" ALL
  done
  for season in 92 93; do
    week=1
    while [ $week -le 18 ]; do
      run "$type best $season/$week" $type $season $season $week $week AUTOMATIC WEEK
      week=$((week + 1))
    done
  done
  run "$type season 92" $type 92 92 1 21 AUTOMATIC ALL
done
if [ "$MODE" = --write ]; then
  cp "$ACTUAL" "$EXPECTED"
  echo "wrote $(wc -l < "$EXPECTED") figures to $EXPECTED"
  exit 0
fi
if ! diff -u "$EXPECTED" "$ACTUAL"; then
  echo "FAIL: the batch JSON of the runs above changed (lines with - were expected)"
  exit 1
fi
echo "batch JSON unchanged: $(wc -l < "$ACTUAL") runs"
