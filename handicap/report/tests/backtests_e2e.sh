#!/bin/sh
# The backtests' keys of the handicappers' reports end to end, as a user works them, in
# a real terminal (tmux), on the real games of 1986-1992: a group evaluated over all
# seasons from hcmain; in its evaluation S opens the seasons at -110, whose rows agree
# with the batch JSON of the same run (`tallyhawk handicap`), and C the chart of net
# units, its zero line labelled; then the held-out pass switched on in Preferences, and
# best selections over all seasons show held-out seasons beside the in-sample ones, as
# `tallyhawk handicap --held-out` reports them; then manual selections of one week, and
# E on their report opens why the first pick was made, Down the next. Back at hcmain's
# desktop.
#
# usage: sh backtests_e2e.sh BIN_DIR GAMES_CSV
set -eu
BIN=$1
GAMES=$2

SOCKET="tallyhawk-backtests-$$"
WORK=$(mktemp -d)
DATA="$WORK/data"
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $*"
  tmux -L "$SOCKET" capture-pane -p -t bt 2>/dev/null || true
  exit 1
}
keys() { tmux -L "$SOCKET" send-keys -t bt "$@"; }
screen_text() { tmux -L "$SOCKET" capture-pane -p -t bt 2>/dev/null; }
# Waits up to 30 s (or $2 tenths of a second) for a line of the screen to match an
# extended regular expression.
wait_for() {
  tries=0
  while [ "$tries" -lt "${2:-300}" ]; do
    if screen_text | grep -Eq -- "$1"; then return 0; fi
    tmux -L "$SOCKET" has-session -t bt 2>/dev/null || fail "the programs ended while waiting for /$1/"
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "the screen never showed /$1/"
}
wait_gone() {
  tries=0
  while [ "$tries" -lt 300 ]; do
    screen_text | grep -Eq -- "$1" || return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "the screen still shows /$1/"
}
tool() { (cd "$DATA" && "$BIN/tallyhawk" "$@") || fail "tallyhawk $*"; }

# ---- the data folder, the methods and the group ------------------------------------
"$BIN/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init"
tool import "$GAMES" --seasons 1986-1992 >/dev/null
tool method add sides power "Power Both" --offvsdeff 1 --points-per-unit 10 >/dev/null
tool method add sides score "Score Recent" --games 3 >/dev/null
tool method add sides power "Power Offence" --offvsdeff 2 --points-per-unit 10 >/dev/null
tool group add sides Trio "power:Power Both" "score:Score Recent" "power:Power Offence" >/dev/null

tmux -L "$SOCKET" -f /dev/null new-session -d -s bt -x 80 -y 25 -c "$DATA" \
  "env LANG=C.UTF-8 TERM=screen '$BIN/hcmain'"
wait_for '<F1>=HELP'

# ---- the evaluation over all seasons, S and C ---------------------------------------
keys M-s
wait_for 'Evaluate a group'
keys e
wait_for 'Totals'
keys Enter                      # Sides
wait_for 'Trio'
keys Enter
wait_for '═ Evaluation ═'
wait_for 'S: seasons at -110 +C: chart of units'

keys s
wait_for 'Seasons at -110'
for year in 86 87 88 89 90 91; do
  screen_text | grep -Eq "║ +$year +[0-9]+ +[0-9]+-[0-9]+ +[0-9]+\.[0-9] +-?[0-9]+\.[0-9] +-?[0-9]+\.[0-9]" \
    || fail "the seasons table has no filled row for $year"
done
screen_text | grep -Eq 'Above 52\.4%: +z +-?[0-9]+\.[0-9]{2} +p [01]\.[0-9]{3}' || fail "no z and p line"
seasons_screen=$(screen_text)
keys Space
wait_gone 'Seasons at -110'
wait_for '═ Evaluation ═'

keys c
wait_for 'Net units by week at -110'
wait_for '[-+][0-9]+\.[0-9] units after week 21'
screen_text | grep -Eq '║ +0\.0 ─{60}' || fail "the zero line is not drawn with its label"
screen_text | grep -Eq ' 1  2  3 .* 20 21 ' || fail "the weeks are not numbered under the bars"
chart_title=$(screen_text | grep -Eo '[-+][0-9]+\.[0-9] units after week 21')
keys Escape
wait_gone 'Net units by week'
keys Escape
wait_for '<F1>=HELP'
wait_gone '═ Evaluation ═'

# The batch JSON of the same run agrees with what the report showed.
json=$(tool handicap sides --seasons 1986-1991 --group Trio)
echo "$json" | grep -o '"Season":[0-9]*,"Picks":[0-9]*,"Wins":[0-9]*,"Losses":[0-9]*' |
  sed 's/"Season":\([0-9]*\),"Picks":\([0-9]*\),"Wins":\([0-9]*\),"Losses":\([0-9]*\)/\1 \2 \3 \4/' |
  while read -r season picks wins losses; do
    echo "$seasons_screen" | grep -Eq "║ +$season +$picks +$wins-$losses " \
      || fail "the seasons table does not show $season: $picks picks, $wins-$losses"
  done
totals=$(echo "$json" | sed -n 's/.*"TotalWins":\([0-9]*\),"TotalLosses":\([0-9]*\).*/\1 \2/p')
set -- $totals
[ $# -eq 2 ] || fail "the batch JSON has no TotalWins and TotalLosses"
awk -v w="$1" -v l="$2" -v t="$chart_title" 'BEGIN {
  split(t, a, " "); u = w - 1.1 * l; exit !(sprintf("%+.1f", u) == a[1]) }' \
  || fail "the chart says $chart_title; the JSON's $1-$2 make other units"

# ---- the held-out pass switched on in Preferences --------------------------------------
# Best selections over all seasons then show, in the table of seasons, the held-out
# results beside the in-sample ones: those of `tallyhawk handicap --held-out`.
keys M-o
wait_for 'Preferences'
keys p
wait_for 'Held-out seasons beside in-sample: +no '
keys Tab Tab Tab Tab
keys y e s Enter
wait_gone 'Held-out seasons beside in-sample'
grep -q '^held_out = true$' "$DATA/settings.toml" || fail "settings.toml does not keep held_out = true"

keys M-s
wait_for 'All seasons'
keys a
wait_for 'Totals'
keys Enter                      # Sides
wait_for 'Manual'
keys Enter                      # Best
wait_for '═ Evaluation ═' 1800
keys s
wait_for 'Seasons at -110'
screen_text | grep -Eq 'In sample .*Held out' || fail "the seasons table has no held-out block"
heldout_screen=$(screen_text)
keys Space
wait_gone 'Seasons at -110'
keys Escape
wait_for '<F1>=HELP'
wait_gone '═ Evaluation ═'

held=$(tool handicap sides --seasons 1986-1991 --best --held-out | sed -n 's/.*"HeldOut"://p')
[ -n "$held" ] || fail "tallyhawk handicap --held-out wrote no HeldOut"
rows=$(echo "$held" | grep -o '"Season":[0-9]*,"Picks":[0-9]*,"Wins":[0-9]*,"Losses":[0-9]*' |
  sed 's/"Season":\([0-9]*\),"Picks":[0-9]*,"Wins":\([0-9]*\),"Losses":\([0-9]*\)/\1 \2 \3/')
[ "$(echo "$rows" | wc -l)" -eq 6 ] || fail "HeldOut has not the six seasons: $rows"
echo "$rows" | while read -r season wins losses; do
  # The in-sample block first, then the held-out W-L with its units.
  echo "$heldout_screen" | grep -Eq "║ +$season +[0-9]+ +[0-9]+-[0-9]+ .* $wins-$losses +-?[0-9]+\.[0-9]" \
    || fail "the held-out column does not show $season: $wins-$losses"
done
set -- $(echo "$held" | sed -n 's/^{"TotalGames":[0-9]*,"TotalWins":\([0-9]*\),"TotalLosses":\([0-9]*\).*/\1 \2/p')
[ $# -eq 2 ] || fail "HeldOut has no TotalWins and TotalLosses"
echo "$heldout_screen" | grep -Eq "║ *Total .* $1-$2 +-?[0-9]+\.[0-9]" \
  || fail "the held-out total is not $1-$2"

# ---- manual selections of one week: E explains the picks -----------------------------
keys M-s
wait_for 'One week'
keys o
wait_for 'Totals'
keys Enter
wait_for 'Manual Selections'
keys Down Enter
wait_for 'Trio'
keys Enter
wait_for '═ Season ═'
keys Down Down Enter            # the seasons offered, newest first: 93, 92, 91
wait_for '═ Week ═'
keys Down Down Down Down Enter  # week 5
wait_for '═ Selections ═'
wait_for 'Season 91'
keys e
wait_for 'Why this pick'
wait_for 'Trio'
for method in "Power Both" "Score Recent" "Power Offence"; do
  screen_text | grep -Eq "$method +-?[0-9]+\.[0-9]+ +(for|against|none|filtered)" \
    || fail "the member $method is not listed with its projection and vote"
done
screen_text | grep -Eq '(home|visitor)' || fail "the side picked is not named"
screen_text | grep -Eq '(won|lost|push|not played)' || fail "the result is not named"
first=$(screen_text | sed -n 3p)
keys Down
tries=0
while [ "$(screen_text | sed -n 3p)" = "$first" ] && [ "$tries" -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
[ "$(screen_text | sed -n 3p)" != "$first" ] || fail "Down did not show the next pick"
keys Escape
wait_gone 'Why this pick'
wait_for '═ Selections ═'
keys Enter
wait_for '<F1>=HELP'
wait_gone '═ Selections ═'

echo "backtests' report keys (S, C, E) on the real games: ok"
