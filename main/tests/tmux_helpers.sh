# What the tmux end-to-end tests share; sourced by them after they set T (the tmux
# command with its own socket, one session on it). fail prints the screen as the user
# saw it.

# start_e2e NAME: the script's own tmux server (T, on a socket named after NAME and the
# script's process) and a scratch folder WORK with the data folder's path DATA in it;
# both go when the script ends, however it ends.
start_e2e() {
  SOCK="$1-$$"
  T="tmux -L $SOCK -f /dev/null"
  WORK=$(mktemp -d)
  DATA="$WORK/data"
  trap end_e2e EXIT INT TERM
}
end_e2e() {
  $T kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCK"
  rm -rf "$WORK"
}

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  $T capture-pane -p 2>/dev/null
  exit 1
}

screen_text() { $T capture-pane -p 2>/dev/null; }
screen_has() { screen_text | grep -qF -- "$1"; }

# Polls the pane for up to WAIT_SECONDS seconds (10 unless the test sets it).
wait_for() {
  i=0
  while [ $i -lt $((${WAIT_SECONDS:-10} * 10)) ]; do
    screen_has "$1" && return 0
    $T has-session 2>/dev/null || fail "the programs ended while waiting for: $1"
    sleep 0.1
    i=$((i + 1))
  done
  fail "waited ${WAIT_SECONDS:-10} s for: $1"
}

wait_gone() {
  i=0
  while [ $i -lt 100 ]; do
    screen_has "$1" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "waited 10 s for this to go: $1"
}

# Polls the pane for up to 20 seconds for a line that matches an extended regular
# expression; fails at once when the session has ended.
wait_for_match() {
  i=0
  while [ $i -lt 200 ]; do
    screen_text | grep -Eq -- "$1" && return 0
    $T has-session 2>/dev/null || fail "the programs ended while waiting for /$1/"
    sleep 0.1
    i=$((i + 1))
  done
  fail "the screen never showed /$1/"
}
