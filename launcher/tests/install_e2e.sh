#!/bin/sh
# The installed system, as a user meets it: 'cmake --install' into a fresh prefix,
# a data folder made elsewhere with the installed tool, the installed hcintro started
# from that folder in a real terminal (tmux), on to hcmain, a handicapper's report and
# back to hcmain; then the installed manual pages read with man.
#
# usage: sh install_e2e.sh BUILD_DIR GAMES_CSV
set -eu
BUILD=$1
GAMES=$2

SOCKET="tallyhawk-install-$$"
WORK=$(mktemp -d)
PREFIX="$WORK/prefix"
DATA="$WORK/elsewhere/data"
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

T="tmux -L $SOCKET"
. "$(dirname "$0")/../../main/tests/tmux_helpers.sh"
keys() { $T send-keys -t installed "$@"; }

# ---- the installed tree -------------------------------------------------------------
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install"
for f in bin/hcintro bin/tallyhawk libexec/tallyhawk/hcmain libexec/tallyhawk/hcsides1 \
         libexec/tallyhawk/hctotals share/tallyhawk/Sports.HLP share/tallyhawk/sports.api \
         share/tallyhawk/packnfl share/tallyhawk/franchises.toml share/man/man1/tallyhawk.1 share/man/man1/hcintro.1; do
  [ -e "$PREFIX/$f" ] || fail "the install has no $f"
done
[ -e "$PREFIX/bin/hcmain" ] && fail "hcmain is in bin/: only hcintro and tallyhawk belong there"

# ---- a data folder elsewhere, made with the installed tool ---------------------------
tool() { (cd "$DATA" && "$PREFIX/bin/tallyhawk" "$@") >/dev/null || fail "tallyhawk $*"; }
mkdir -p "$(dirname "$DATA")"
"$PREFIX/bin/tallyhawk" init "$DATA" >/dev/null || fail "tallyhawk init"
tool import "$GAMES" --seasons 1986-1993
tool method add sides power "Power Both"
tool group add sides "Pair" "power:Power Both"

# ---- hcintro from the data folder, with only bin/ on the PATH ------------------------
tmux -L "$SOCKET" -f /dev/null new-session -d -s installed -x 80 -y 25 -c "$DATA" \
  "env PATH='$PREFIX/bin:/usr/bin:/bin' LANG=C.UTF-8 TERM=screen sh -c 'hcintro; echo hcintro ended \$?; sleep 30'"
wait_for_match 'press <Space> to continue'
keys Space
wait_for_match '<F1>=HELP'
wait_for_match 'File +Data +Selections'

# A handicapper: evaluate the group (sides) over all seasons, read the report, back.
keys M-s
wait_for_match 'Evaluate a group'
keys e
wait_for_match 'Totals'
keys Enter
wait_for_match 'Pair'
keys Enter
wait_for_match '═ Evaluation ═'
wait_for_match 'Group +Pair'
keys Escape
wait_for_match '<F1>=HELP'
screen_text | grep -q 'Evaluation' && fail "the evaluation report is still on the screen"

# Help comes from the installed screen library.
keys F1
wait_for_match 'Esc or F1 close'
keys Escape
wait_for_match '<F1>=HELP'

# ---- the manual pages ------------------------------------------------------------------
for page in tallyhawk hcintro; do
  text=$(MANWIDTH=80 man -l "$PREFIX/share/man/man1/$page.1" 2>/dev/null | col -b) \
    || fail "man -l $page.1"
  echo "$text" | grep -q "^NAME" || fail "$page.1 has no NAME section"
  echo "$text" | grep -q "$page" || fail "$page.1 does not name $page"
done
MANPATH="$PREFIX/share/man" man tallyhawk 2>/dev/null | col -b | grep -q "tallyhawk init" \
  || fail "man tallyhawk does not read from the installed tree"
echo "install end to end: ok"
