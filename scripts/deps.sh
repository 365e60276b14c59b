#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need, when missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -eu
PACKAGES="build-essential cmake pkg-config libsqlite3-dev sqlite3 libncurses-dev \
libtomlplusplus-dev libcsv-dev libgtest-dev libgmock-dev libbenchmark-dev tmux man-db \
clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Tallyhawk needs these Debian packages:$missing"
  echo "Install them as root with:"
  echo "  apt-get update && apt-get install -y$missing"
  exit 1
fi
echo "Installing:$missing"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
