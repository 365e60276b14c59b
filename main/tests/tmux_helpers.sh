# What the tmux end-to-end tests share; sourced by them after they set T (the tmux
# command with its own socket). fail prints the screen as the user saw it.

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  $T capture-pane -p 2>/dev/null
  exit 1
}

screen_has() { $T capture-pane -p | grep -qF -- "$1"; }

# Polls the pane for up to 10 seconds.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    screen_has "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "waited 10 s for: $1"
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
