#!/bin/sh
# The full-screen programs from a shell: --help prints what the program is and how
# to start it instead of starting; an unknown argument is refused; a terminal that
# cannot place the cursor (TERM=dumb) is refused with one line and a non-zero status.
# Usage: sh command_line_e2e.sh BIN_DIR
set -u
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM

fail() {
  echo "FAIL: $*"
  exit 1
}

"$BIN/tallyhawk" init "$WORK/data" >/dev/null || fail "tallyhawk init failed"
cd "$WORK/data" || fail "no data folder"

for program in hcmain hcintro; do
  out=$("$BIN/$program" --help </dev/null 2>&1) || fail "$program --help: status $?"
  echo "$out" | grep -q "^usage: $program" || fail "$program --help: $out"
  echo "$out" | grep -q "tallyhawk init DIR" || fail "$program --help does not say how: $out"
  widest=$(echo "$out" | awk '{ if (length > w) w = length } END { print w }')
  [ "$widest" -le 80 ] || fail "$program --help has a line of $widest columns"

  "$BIN/$program" --bogus </dev/null >/dev/null 2>"$WORK/err" && fail "$program --bogus started"
  grep -q "no argument '--bogus'" "$WORK/err" || fail "$program --bogus: $(cat "$WORK/err")"

  TERM=dumb "$BIN/$program" </dev/null >"$WORK/out" 2>"$WORK/err" && fail "$program ran on TERM=dumb"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$program on TERM=dumb: $(cat "$WORK/err")"
  grep -q "cannot place the cursor" "$WORK/err" || fail "$program on TERM=dumb: $(cat "$WORK/err")"
  [ -s "$WORK/out" ] && fail "$program wrote to the dumb terminal: $(cat "$WORK/out")"
done

echo "command line: ok"
