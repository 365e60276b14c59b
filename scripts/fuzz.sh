#!/bin/sh
# Builds the libFuzzer targets with clang in build/fuzz (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 15) on a working copy
# of its committed seed corpus (fuzz/corpus/NAME), printing the executions of each.
# A crash stops the run: the input is saved in build/fuzz/crashes/ (make it an
# ordinary test, and add it to the seed corpus). Usage: sh scripts/fuzz.sh [SECONDS]
# Replay one input: build/fuzz/bin/fuzz_NAME FILE
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-15}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzzing skipped: clang++ is not installed (scripts/deps.sh installs clang)"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLYHAWK_FUZZ=ON -DTALLYHAWK_TESTS=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target fuzz_targets >/dev/null
bin=build/fuzz/bin
mkdir -p build/fuzz/crashes
# The store and the shared files write many small files: on a memory file system
# when there is one.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
total=0
for name in shared_files csv_import resource_library record_store; do
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  extra=""
  [ "$name" = resource_library ] && extra="resources/hlp resources/api"
  log=build/fuzz/$name.log
  if ! "$bin/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix=build/fuzz/crashes/"$name"- \
      "$work" "fuzz/corpus/$name" $extra >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz_$name found a crash: see build/fuzz/crashes/ and $log"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  total=$((total + runs))
  echo "fuzz_$name: $runs executions in $seconds s, no crash"
done
echo "fuzzing: $total executions, no crash"
