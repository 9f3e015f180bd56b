#!/usr/bin/env bash
# Runs every libFuzzer target of a WW_FUZZ build on its committed seeds.
#   run-fuzz.sh BUILD_DIR RUNS [SECONDS]
# Each target runs RUNS inputs (or for SECONDS, when given), starting from
# fuzz/corpus/<target>; what it finds new goes to a scratch folder, so the
# committed seeds stay as they are. Prints one line a target (executions,
# rate, findings) and fails on the first finding.
set -uo pipefail

build=${1:?build directory}
runs=${2:?runs per target}
seconds=${3:-0}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
limit=(-runs="$runs")
if [ "$seconds" -gt 0 ]; then limit=(-max_total_time="$seconds"); fi

failed=0
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  target="$build/fuzz/$name"
  if [ ! -x "$target" ]; then
    echo "fuzz $name: the target is not built" >&2
    failed=1
    continue
  fi
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  if "$target" "${limit[@]}" -print_final_stats=1 -artifact_prefix="$scratch/$name-" \
      "$scratch/$name" "$seeds" >"$log" 2>&1; then
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    if [ "${time:-0}" -gt 0 ]; then
      echo "fuzz $name: ${units:-?} runs in ${time} s, ${rate:-?} exec/s, 0 findings"
    else
      echo "fuzz $name: ${units:-?} runs in under a second, 0 findings"
    fi
  else
    echo "fuzz $name: FINDING" >&2
    tail -40 "$log" >&2
    for artifact in "$scratch/$name"-*; do
      [ -e "$artifact" ] && cp "$artifact" "$build/" && echo "  input kept as $build/$(basename "$artifact")" >&2
    done
    failed=1
  fi
done
exit $failed
