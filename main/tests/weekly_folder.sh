# Shared by the weekly routine's end-to-end scripts (sourced): a data folder of the
# 1986-1993 games, and the games table as text for comparing two folders.
#
# The 93 season's last round (its Super Bowl, week 22) is left out of the folder, so
# that week 22 of season 93 is a week after the season's last one, free for the new
# games.

# make_weekly_folder BIN CSV DIR: DIR made by 'tallyhawk init' and filled by an import.
make_weekly_folder() {
  grep -v '^[^,]*,1993,Superbowl,' "$2" > "$3.csv" || return 1
  "$1/tallyhawk" init "$3" >/dev/null || return 1
  (cd "$3" && "$1/tallyhawk" import "$3.csv" >/dev/null) || return 1
  rm -f "$3.csv"
}

# dump_games DIR: every game, every field, in date order.
dump_games() {
  sqlite3 "$1/nfl.db1" "SELECT * FROM Complete ORDER BY YEAR, WEEK, HOME, VISITOR"
}

# The week the scripts add, its games and their values (visitor home line total
# visitor-score home-score), in the order schedule entry enters them.
NEW_SEASON=93
NEW_WEEK=22
NEW_GAMES="Bears Lions -3.5 41 17 24
Colts Dolphins 2 38.5 20 20
Eagles Packers -7 44 10 31"

# check_new_week DIR: the three games are stored with their values (fails the script).
check_new_week() {
  got=$(sqlite3 -separator ' ' "$1/nfl.db1" "SELECT VISITOR, HOME, SPREAD, PROJECTION, VSCORE,
    HSCORE FROM Complete WHERE YEAR = $NEW_SEASON AND WEEK = $NEW_WEEK ORDER BY VISITOR")
  want=$(echo "$NEW_GAMES" | awk '{ printf "%s %s %.1f %.1f %d %d\n", $1, $2, $3, $4, $5, $6 }')
  [ "$got" = "$want" ] || fail "week $NEW_WEEK of season $NEW_SEASON holds:
$got
instead of:
$want"
}

# check_equals_recompute DIR: 'tallyhawk recompute' changes no game.
check_equals_recompute() {
  dump_games "$1" > "$1.before"
  (cd "$1" && "$BIN/tallyhawk" recompute >/dev/null) || fail "tallyhawk recompute failed"
  dump_games "$1" > "$1.after"
  cmp -s "$1.before" "$1.after" || fail "a recompute changes the ratings:
$(diff "$1.before" "$1.after" | head -6)"
}
