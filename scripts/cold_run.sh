#!/usr/bin/env bash
# Times ./test.sh as CI runs it: a fresh clone, an empty compiler cache of its own, two cores.
#   scripts/cold_run.sh [BRANCH] [CORES]     (defaults: the current branch, 0,1)
# Prints the wall and CPU times of the whole run, of the build and of the tests, the machine's
# load before and after (other builds skew the figures), and the slowest compilations and tests.
# The clone and its log stay in /tmp/cold-*; the log's path is printed at the end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
branch=${1:-$(git -C "$root" rev-parse --abbrev-ref HEAD)}
cores=${2:-0,1}
dir=$(mktemp -d /tmp/cold-XXXX)
git clone -q --branch "$branch" "$root" "$dir/src"
export CCACHE_DIR=$(mktemp -d)
# The clone's own default cache folder must not be warm either.
unset TW_TEST_BUILD
log=$dir/test.log
echo "cold run of $branch ($(git -C "$dir/src" rev-parse --short HEAD)) in $dir, cores $cores, ccache $CCACHE_DIR"
echo "load before: $(uptime)"
start=$(date +%s)
/usr/bin/time -f "%e s wall, %U s user, %S s sys" -o "$dir/time.txt" \
  taskset -c "$cores" "$dir/src/test.sh" >"$log" 2>&1
rc=$?
end=$(date +%s)
echo "load after:  $(uptime)"
echo "exit $rc; whole ./test.sh: $(cat "$dir/time.txt")"
ninja_log=$dir/src/build/test/.ninja_log
if [ -f "$ninja_log" ]; then
  # Columns: start ms, end ms, mtime, output, hash.
  awk -F'\t' 'NR>1 { if (min=="" || $1<min) min=$1; if ($2>max) max=$2; sum+=$2-$1 }
    END { printf "build: %.1f min wall, %.1f min of steps (compile and link, summed)\n", (max-min)/60000, sum/60000 }' "$ninja_log"
  echo "slowest build steps (s):"
  awk -F'\t' 'NR>1 { printf "%8.1f  %s\n", ($2-$1)/1000, $4 }' "$ninja_log" | sort -rn | head -15
fi
grep -E "tests passed|Total Test time" "$log"
echo "slowest tests (s):"
grep -E "^ *[0-9]+/[0-9]+ Test +#" "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2  \1/' | sort -rn | head -15
echo "log: $log"
rm -rf "$CCACHE_DIR"
exit $rc
