#!/bin/sh
# The weekly routine in hcmain, end to end in a real terminal (tmux, 80x25), on a data
# folder of the 1986-1993 games, as a user types it: schedule entry of three games in
# the week after season 93's last one, their lines, their scores. Checks the rows with
# sqlite3, that the week's ratings equal what 'tallyhawk recompute' gives, and that the
# same three steps by 'tallyhawk import --update' give the same games table. Then the
# team report and the matchup statistics of a game of 1991, checked against the
# stored games.
# Usage: sh weekly_e2e.sh BIN_DIR SCORES_CSV
set -u
BIN=$(cd "$1" && pwd)
CSV=$2
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/tmux_helpers.sh"
start_e2e weekly-e2e
. "$HERE/weekly_folder.sh"

keys() { $T send-keys "$@"; sleep 0.15; }

make_weekly_folder "$BIN" "$CSV" "$DATA" || fail "the data folder could not be made"
$T new-session -d -x 80 -y 25 -c "$DATA" "env LANG=C.UTF-8 $BIN/hcmain" || fail "tmux did not start"
wait_for "<F1>=HELP"

# menu LETTER ITEM-LETTER TITLE: a choice of a pull-down, then the season and week
# pickers at season 93 (the first entry) and week 22 (the last).
menu() {
  keys "M-$1"
  keys "$2"
  wait_for "Choose a season:"
  keys Enter
  wait_for "Choose a week:"
  keys End Enter
  wait_for "$3"
}

# pick_team LETTER RIGHTS: the team picker, the letter typed, then the name RIGHTS
# entries on in that letter's list.
pick_team() {
  keys "$1" Enter
  i=0
  while [ $i -lt "$2" ]; do keys Right; i=$((i + 1)); done
  keys Enter
}

# ---- schedule entry: Bears at Lions, Colts at Dolphins, Eagles at Packers ------------
menu d s "Schedule entry"
keys Enter  # Add games
pick_team B 0
pick_team L 0
wait_for "1   Bears                Lions"
keys Enter
pick_team C 3  # Cardinals Chargers Chiefs Colts
pick_team D 0
wait_for "2   Colts                Dolphins"
keys Enter
pick_team B 0  # the Bears play the Lions that week: refused, with the game named
wait_for "The Bears already play in season 93, week 22:"
keys Space
wait_gone "Team already plays"
pick_team E 0
pick_team P 0
wait_for "3   Eagles               Packers"
keys Escape
wait_gone "Schedule entry"

# ---- line entry: one form a game, in the order entered -------------------------------
menu d l "Line entry"
echo "$NEW_GAMES" | while read -r visitor home line total vs hs; do
  wait_for "Visitor  $visitor"
  keys -- "$line" Tab "$total" Tab Enter
done
wait_gone "Line entry"

# ---- score entry: in the order of the visitors' names, then the week's ratings -------
menu d c "Score entry"
echo "$NEW_GAMES" | while read -r visitor home line total vs hs; do
  wait_for "Visitor  $visitor"
  keys "$vs" Tab "$hs" Tab Enter
done
wait_gone "Score entry"

check_new_week "$DATA"
dump_games "$DATA" > "$WORK/screens.txt"
check_equals_recompute "$DATA"

# ---- the same three steps by import --update give the same games table ---------------
sh "$HERE/weekly_import_e2e.sh" "$BIN" "$CSV" "$WORK/import.txt" >/dev/null ||
  fail "weekly_import_e2e.sh failed: $(sh "$HERE/weekly_import_e2e.sh" "$BIN" "$CSV")"
cmp -s "$WORK/screens.txt" "$WORK/import.txt" || fail "the screens and import --update differ:
$(diff "$WORK/screens.txt" "$WORK/import.txt" | head -6)"

# ---- team report: the Bears' first home game of 1991, scrolled to the bottom row ------
q() { sqlite3 -separator ' ' "$DATA/nfl.db1" "$1"; }
index=$(q "SELECT COUNT(*) FROM Complete WHERE HOME = 'Bears' AND YEAR < 91")
index=$((index + 1))
expected=$(q "SELECT YEAR, WEEK, VISITOR, VSCORE, HSCORE, SPREAD FROM Complete WHERE HOME = 'Bears'
  AND YEAR = 91 ORDER BY WEEK LIMIT 1" | awk '{
  printf " %d   %3d    H     %-16s%4d     %4d %7.1f    %s", $1, $2, $3, $4, $5, $6,
    ($5 + $6 > $4) ? "$$$" : "" }')
keys M-r
keys t
pick_team B 0
wait_for "Visitor"  # the Home/Visitor list
keys Enter
wait_for "Bears at home"
downs=$((index - 14))
while [ $downs -gt 0 ]; do keys Down; downs=$((downs - 1)); done
$T capture-pane -p | sed -n 21p | grep -qF -- "$expected" ||
  fail "the team report's bottom row is not: $expected"
keys Escape
wait_gone "Team report"

# ---- matchup statistics: the first game of 1991, week 5 --------------------------------
game=$(q "SELECT VISITOR, HOME FROM Complete WHERE YEAR = 91 AND WEEK = 5 ORDER BY rowid LIMIT 1")
visitor=${game% *}
home=${game#* }
# The counts of a team's games in a role before the game: W L C F, all seasons.
counts() {
  q "SELECT SUM($2SCORE > $3SCORE), SUM($2SCORE < $3SCORE), SUM($4), SUM($5) FROM Complete
     WHERE $1 = '$6' AND (YEAR < 91 OR (YEAR = 91 AND WEEK < 5))"
}
road=$(counts VISITOR V H "HSCORE + SPREAD < VSCORE" "HSCORE + SPREAD > VSCORE" "$visitor")
homec=$(counts HOME H V "HSCORE + SPREAD > VSCORE" "HSCORE + SPREAD < VSCORE" "$home")
expected=$(echo "$road $homec" | awk '
  function pct(w, l) { return w + l == 0 ? 0 : sprintf("%.0f", w / (w + l) * 100) }
  function put(col, text) { while (length(line) < col + length(text)) line = line " ";
    line = substr(line, 1, col - 1) text substr(line, col + length(text)) }
  { line = ""
    put(24, " " $1); put(27, " " $2); put(31, sprintf("%3d", pct($1, $2)))
    put(36, " " $3); put(39, " " $4); put(43, sprintf("%3d", pct($3, $4)))
    put(47, " " $5); put(50, " " $6); put(54, sprintf("%3d", pct($5, $6)))
    put(60, " " $7); put(63, " " $8); put(67, sprintf("%3d", pct($7, $8)))
    sub(/^ +/, "", line); print line }')
offence=$(q "SELECT printf('%.3f', VOFFPWR) FROM Complete WHERE VISITOR = '$visitor' AND
  (YEAR < 91 OR (YEAR = 91 AND WEEK < 5)) ORDER BY YEAR DESC, WEEK DESC LIMIT 1")
keys M-r
keys m
wait_for "Choose a season:"
keys Down Down Enter
wait_for "Choose a week:"
keys Down Down Down Down Enter
wait_for "Choose a game of the week:"
keys Enter
wait_for "Matchup statistics"
wait_for "All seasons"
$T capture-pane -p | sed -n 13p | grep -qF -- "$expected" ||
  fail "the all-seasons row of $visitor at $home is not: $expected"
$T capture-pane -p | sed -n 16p | grep -qF -- "$offence" ||
  fail "the visitor's offence is not $offence"
keys Escape
wait_gone "Matchup statistics"

echo "weekly routine in hcmain: ok"
