#!/bin/sh
# hcintro in a real 80x25 terminal (tmux): the disclaimer and its frame, Enter, Esc
# and letters ignored, Space hands over to hcmain beside it; without hcmain, a clear
# message and a non-zero exit. Uses a temporary copy of the program folder with a
# stand-in hcmain, so it does not depend on the real one being built.
# Usage: sh intro_e2e.sh path/to/hcintro
set -eu
HCINTRO=$1
BASE="tallyhawk_intro_$$"
SOCKET="${BASE}_a"
WORK=$(mktemp -d)
cleanup() {
  tmux -L "${BASE}_a" kill-server 2>/dev/null || true
  tmux -L "${BASE}_b" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  tmux -L "$SOCKET" capture-pane -p 2>/dev/null || true
  exit 1
}

# Polls the pane until it shows $1 (a fixed string), for at most 10 seconds.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    if tmux -L "$SOCKET" capture-pane -p 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    i=$((i + 1))
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

# Checks for about a second that the pane keeps showing $1 and never shows $2.
stays() {
  i=0
  while [ $i -lt 10 ]; do
    screen=$(tmux -L "$SOCKET" capture-pane -p)
    echo "$screen" | grep -qF -- "$1" || fail "the screen stopped showing: $1"
    echo "$screen" | grep -qF -- "$2" && fail "the screen showed: $2"
    i=$((i + 1))
    sleep 0.1
  done
}

start() {  # $1: program folder, $2: a letter naming this run's tmux server
  SOCKET="${BASE}_$2"
  tmux -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -e TERM=tmux-256color \
    "cd '$WORK/data' && '$1/hcintro'; echo EXIT=\$?; sleep 30"
}

mkdir -p "$WORK/bin" "$WORK/data" "$WORK/bare"
cp "$HCINTRO" "$WORK/bin/hcintro"
cp "$HCINTRO" "$WORK/bare/hcintro"
cat > "$WORK/bin/hcmain" <<'FAKE'
#!/bin/sh
echo "STAND-IN HCMAIN RUNNING"
sleep 30
FAKE
chmod +x "$WORK/bin/hcmain"

# ---- with hcmain beside it ----
start "$WORK/bin" a
wait_for "press <Space> to continue"
screen=$(tmux -L "$SOCKET" capture-pane -p)
row() { echo "$screen" | sed -n "$1p"; }
TOP="╔══════════════════════════════════════════════════════════════════════════════╗"
BOTTOM="╚══════════════════════════════════════════════════════════════════════════════╝"
[ "$(row 1)" = "$TOP" ] || fail "row 1 is not the top of the double frame"
[ "$(row 25)" = "$BOTTOM" ] || fail "row 25 is not the bottom of the double frame"
row 7 | grep -qF "║                          Tallyhawk-Pro Football" || fail "title not on row 7"
row 16 | grep -qF "║    Proceeding from here indicates your acceptance" || fail "row 16"
row 21 | grep -qF "║    NEWSMATTER ONLY." || fail "row 21"
row 23 | grep -qF "║    If you agree to the conditions outlined above press <Space> to continue   ║" \
  || fail "row 23"
row 12 | grep -qxF "║                                                                              ║" \
  || fail "row 12 is not blank between the side lines"

tmux -L "$SOCKET" send-keys Enter Escape a Q z 1
stays "press <Space> to continue" "STAND-IN HCMAIN"
tmux -L "$SOCKET" send-keys Space
wait_for "STAND-IN HCMAIN RUNNING"

# ---- without hcmain ----
start "$WORK/bare" b
wait_for "press <Space> to continue"
tmux -L "$SOCKET" send-keys Space
wait_for "EXIT=1"
tmux -L "$SOCKET" capture-pane -p | grep -qF "cannot start hcmain" || fail "no clear message"
tmux -L "$SOCKET" capture-pane -p | grep -qF "╔═══" && fail "the disclaimer was left on the screen"
echo "PASS"
