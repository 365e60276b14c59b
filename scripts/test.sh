#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors, and runs every test (unit, scripted-screen and end-to-end in tmux) with ctest;
# then a short run of each libFuzzer target, built with clang in build/fuzz.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DTALLYHAWK_SANITIZE=ON -DTALLYHAWK_TESTS=ON \
  -DTALLYHAWK_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
(cd build/test && ctest --output-on-failure -j"$(nproc)")
sh scripts/fuzz.sh 15
