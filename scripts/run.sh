#!/bin/sh
# Builds the programs (optimised) and runs the system on the demo data folder
# ./demo, creating it (with the historical games of 1986-2024, when ../shared/data has
# them) the first time.
set -eu
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
sh scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
bin="$top/build/release/bin"
demo="${TALLYHAWK_DEMO:-$top/demo}"
if [ ! -f "$demo/nfl.db1" ]; then
  "$bin/tallyhawk" init "$demo"
  games="$top/../shared/data/spreadspoke_scores.csv"
  if [ -f "$games" ]; then
    # Every season from 1986 to 2024 (the four later franchises join the team list);
    # the pickers and the runs keep to 1986-1993 until the settings say otherwise
    # (docs/seasons.md).
    (cd "$demo" && "$bin/tallyhawk" import "$games" --seasons 1986-2024 --add-teams)
    # Two sample methods and a group for each handicapper, so that an evaluation
    # (Selections, Evaluate a group) can be tried at once.
    for type in sides totals; do
      (cd "$demo" &&
        "$bin/tallyhawk" method add $type power "Power Both" --offvsdeff 1 --points-per-unit 10 &&
        "$bin/tallyhawk" method add $type score "Score Recent" --games 3 &&
        "$bin/tallyhawk" group add $type "Sample pair" "power:Power Both" "score:Score Recent")
    done
  else
    echo "No games file found; the demo folder has the teams only."
    echo "Import games with: cd $demo && $bin/tallyhawk import FILE.csv"
  fi
fi
echo "Data folder: $demo"
cd "$demo"
if [ -x "$bin/hcintro" ] && [ -t 0 ]; then
  exec "$bin/hcintro"
fi
