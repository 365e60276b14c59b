#!/bin/sh
# packnfl runs the system's sqlite3, never one placed earlier in PATH, and packs a
# data folder's files. Usage: packnfl_test.sh PACKNFL
set -eu
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/decoy" "$work/data"
printf '#!/bin/sh\ntouch "%s/decoy-ran"\n' "$work" > "$work/decoy/sqlite3"
cp "$work/decoy/sqlite3" "$work/decoy/wc"
chmod +x "$work/decoy/sqlite3" "$work/decoy/wc"
/usr/bin/sqlite3 "$work/data/nfl.db1" "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES (1);" >/dev/null
out=$(cd "$work/data" && PATH="$work/decoy:$PATH" /bin/sh "$script")
echo "$out"
[ ! -e "$work/decoy-ran" ] || { echo "FAIL: a program found through PATH ran"; exit 1; }
echo "$out" | grep -q "integrity check: ok" || { echo "FAIL: no integrity check"; exit 1; }
echo "$out" | grep -q "compacted:" || { echo "FAIL: not compacted"; exit 1; }
[ "$(/usr/bin/sqlite3 "$work/data/nfl.db1" "SELECT x FROM t")" = 1 ] || { echo "FAIL: data"; exit 1; }
echo "packnfl: ok"
