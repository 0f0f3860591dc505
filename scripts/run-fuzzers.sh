#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a copy of its seed
# corpus (and with its dictionary, tests/fuzz/<target>.dict, when there is one),
# so that nothing is written into the source tree.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=$1
seconds=$2
source_corpora=$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/corpus
work=$build/fuzz-run
mkdir -p "$work/artifacts"
status=0
passed=0
failed=0
for target in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus=$work/corpus/$name
  mkdir -p "$corpus"
  cp -n "$source_corpora/$name"/* "$corpus"/ 2>/dev/null || true
  options=()
  dictionary=$(dirname "$source_corpora")/$name.dict
  if [ -f "$dictionary" ]; then options+=(-dict="$dictionary"); fi
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" "${options[@]}" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/$name-" "$corpus" >"$work/$name.log" 2>&1; then
    echo "$name FAILED; the log is $work/$name.log, the input in $work/artifacts/"
    tail -n 40 "$work/$name.log"
    status=1
    failed=$((failed + 1))
  else
    grep -E '^stat::number_of_executed_units' "$work/$name.log" | sed "s/^/  $name /"
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
