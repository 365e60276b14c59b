#!/bin/sh
# Today's seasons end to end: a data folder with every season from 1966 to 2024 (the
# four later franchises added), recomputed twice to the same databases; then, with the
# pickers set to 2015-2024 and the runs to 2015-2023, a group evaluated over 2015-2023
# and the best selections of a week of 2024, from hcmain in a real terminal (tmux,
# 80x25) and from the batch tool, with the season read as 2024 and the teams under
# their names of 2024.
#
# usage: sh todays_seasons_e2e.sh BIN_DIR GAMES_CSV
set -u
BIN=$(cd "$1" && pwd)
GAMES=$2
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../../main/tests/tmux_helpers.sh"
start_e2e todays-seasons-e2e

keys() { $T send-keys "$@"; sleep 0.15; }
tool() { (cd "$DATA" && "$BIN/tallyhawk" "$@") >"$WORK/tool.out" 2>&1 || fail "tallyhawk $*: $(cat "$WORK/tool.out")"; }
dump() { for db in nfl.db1 nfl.db2 nfl.db3; do sqlite3 "$DATA/$db" .dump; done; }

# ---- the whole history: the import, then two recomputes, give the same databases ----
"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init"
tool import "$GAMES" --seasons 1966-2024 --add-teams
dump >"$WORK/imported.sql"
tool recompute
dump >"$WORK/first.sql"
tool recompute
dump >"$WORK/second.sql"
[ "$(sqlite3 "$DATA/nfl.db1" 'SELECT MIN(YEAR), MAX(YEAR) FROM Complete')" = "66|124" ] ||
  fail "the games table does not hold 1966 to 2024"
cmp -s "$WORK/first.sql" "$WORK/second.sql" || fail "two recomputes give different databases"
cmp -s "$WORK/imported.sql" "$WORK/first.sql" || fail "a recompute changes the imported database"

# ---- a group that stands out in some weeks of 2015-2023; the seasons set --------------
tool method add sides power "Power Offence" --offvsdeff 2 --points-per-unit 8
tool group add sides "Offence" "power:Power Offence"
printf '[seasons]\noffered = [2015, 2024]\nruns = [2015, 2023]\n' >"$DATA/settings.toml"

# ---- hcmain: the evaluation over 2015-2023 ----------------------------------------------
$T new-session -d -x 80 -y 25 -c "$DATA" "env LANG=C.UTF-8 TERM=screen '$BIN/hcmain'" ||
  fail "tmux did not start"
wait_for "<F1>=HELP"
keys M-s
wait_for "Evaluate a group"
keys e
wait_for "Totals"
keys Enter  # Sides
wait_for "Offence"
keys Enter
wait_for "═ Evaluation ═"
wait_for "Season   All Records"
# The totals line as the batch tool counts the same run: all its digits, in 80 columns.
tool handicap sides --seasons 2015-2023 --group Offence
total=$(grep -o '"TotalWins":[0-9]*,"TotalLosses":[0-9]*' "$WORK/tool.out" | tr -dc '0-9,' |
  sed 's/,/-/')
[ -n "$total" ] || fail "the batch run has no totals: $(head -c 300 "$WORK/tool.out")"
screen_text | grep -Eq "║Totals +[0-9]+\.[0-9]% +$total +[0-9]+\.[0-9]% +-?[0-9]+\.[0-9] +║" ||
  fail "the totals line does not read $total in its columns"
keys s
wait_for "Seasons at -110"
for year in 2015 2019 2023; do
  screen_text | grep -Eq "║ $year +[0-9]+ +[0-9]+-[0-9]+ " || fail "the season table has no row of $year"
done
screen_text | grep -Eq "Total +[0-9]+ +$total +[0-9]+\.[0-9] " ||
  fail "the season table's total does not read $total"
keys Space
wait_gone "Seasons at -110"
keys Escape
wait_gone "═ Evaluation ═"

# ---- hcmain: the best selections of a week of 2024 ---------------------------------
# The first week whose standings hold the group (the evaluation wrote them).
week=""
for k in $(seq 1 17); do
  n=$(sqlite3 "$DATA/nfl.db2" "SELECT COUNT(*) FROM WEEK$k WHERE trim(GROUPNAME) = 'Offence'")
  if [ "$n" -gt 0 ]; then week=$k; break; fi
done
[ -n "$week" ] || fail "no week standings hold the group after the evaluation"
keys M-s
wait_for "One week"
keys o
wait_for "Totals"
keys Enter
wait_for "Best Selections"
keys Enter
wait_for "Choose a season:"
first=$(screen_text | grep -Eo '║ +20[0-9][0-9] +║' | head -1 | tr -dc '0-9')
[ "$first" = 2024 ] || fail "the season picker does not list 2024 first"
keys Enter
wait_for "Choose a week:"
i=1
while [ "$i" -lt "$week" ]; do keys Down; i=$((i + 1)); done
keys Enter
wait_for "═ Selections ═"
wait_for "Season 2024"
screen_text | grep -Eq "Week +$week +Group: Optimized" || fail "the report is not of week $week"
screen_text | grep -Eq '║ [A-Z][A-Za-z-]+ +[A-Z][A-Za-z-]+ +-?[0-9]+\.[0-9] ' ||
  fail "no game is listed for week $week of 2024"
screen_text | grep -Eq 'Oilers|Redskins' && fail "a team shows under a name it no longer had in 2024"
keys Escape
wait_gone "═ Selections ═"

# ---- the batch tool: the same week of 2024 --------------------------------------------
tool handicap sides --season 2024 --week "$week" --best
grep -q "\"CurrentSeason\":124,\"CurrentWeek\":$week," "$WORK/tool.out" ||
  fail "the batch run is not of week $week of 2024 (season 124 as stored)"
grep -q '"Ended":"report"' "$WORK/tool.out" || fail "the batch run did not reach its report"
grep -Eq '"PickCount":[1-9]' "$WORK/tool.out" || fail "the batch run picked no game of week $week"

echo "today's seasons: 1966-2024 recomputed twice alike; evaluation 2015-2023 ($total) and week $week of 2024: ok"
