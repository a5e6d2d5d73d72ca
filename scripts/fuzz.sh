#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_SECONDS (default 60) on the seeds in fuzz/<target>/seeds
# and on the test corpora where they are. Fails on any crash, timeout (5 s per input),
# memory above 2 GiB, leak or wrong result; the input that did it is saved in
# fuzz/<target>/found/, where the unit tests take it as a regression row (tst_fuzzinputs).
#   scripts/fuzz.sh <fuzz build folder> [target ...]
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bitmap inifile shelllink)
seconds=${FUZZ_SECONDS:-60}
corpora=$(sed -n 's/^MOSAIKON_CORPORA:PATH=//p' "$build/CMakeCache.txt")

failed=()
for target in "${targets[@]}"; do
  inputs=("fuzz/$target/seeds")
  case $target in
    bitmap) corpus=$corpora/bmp ;;
    shelllink) corpus=$corpora/lnk ;;
    *) corpus= ;;
  esac
  [ -n "$corpus" ] && [ -d "$corpus" ] && inputs+=("$corpus")
  # What the run learns is kept in the build folder; the first folder is the one it adds to.
  work=$build/fuzz-corpus/$target
  mkdir -p "$work" "fuzz/$target/found"
  echo "fuzz: $target for ${seconds}s on ${inputs[*]}"
  # Memory is counted as used (RSS): a shortcut's 32-bit size fields make liblnk ask for up to
  # 4 GiB that it never touches, a request that fails or costs nothing.
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -malloc_limit_mb=8192 \
      -artifact_prefix="fuzz/$target/found/" -print_final_stats=1 "$work" "${inputs[@]}" \
      > "$build/fuzz-$target.log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$build/fuzz-$target.log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb)' \
    "$build/fuzz-$target.log" | sed "s/^/fuzz: $target /"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in fuzz/<target>/found/, logs in $build/fuzz-*.log)" >&2
  exit 1
fi
echo "fuzz: all targets ran clean"
