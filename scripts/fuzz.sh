#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_SECONDS (default 60) on the seeds in fuzz/<target>/seeds
# and on the test corpora where they are. Fails on any crash, timeout (5 s per input),
# memory above 2 GiB in use, leak or wrong result. The fuzzing goes on after a finding, so
# that one run collects them all; each input that did it is saved in fuzz/<target>/found/,
# where the unit tests take it as a regression row (tst_fuzzinputs).
#   scripts/fuzz.sh <fuzz build folder> [target ...]
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bitmap inifile shelllink)
seconds=${FUZZ_SECONDS:-60}
corpora=$(sed -n 's/^MOSAIKON_CORPORA:PATH=//p' "$build/CMakeCache.txt")
# The inputs' scratch files, and those of an input that ended its process, in memory, in a
# folder of this run that goes with it.
TMPDIR=$(mktemp -d /dev/shm/mosaikon-fuzz.XXXXXX 2>/dev/null || mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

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
  found=fuzz/$target/found
  mkdir -p "$work" "$found"
  known=$(ls "$found" | wc -l)
  log=$build/fuzz-$target.log
  echo "fuzz: $target for ${seconds}s on ${inputs[*]}"
  # Memory is counted as used (RSS): a shortcut's 32-bit size fields make liblnk ask for up to
  # 4 GiB that it never touches, a request that fails or costs nothing.
  "$build/fuzz/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=8192 \
    -artifact_prefix="$found/" -print_final_stats=1 "$work" "${inputs[@]}" > "$log" 2>&1
  status=$?
  new=$(( $(ls "$found" | wc -l) - known ))
  grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 | sed "s/^/fuzz: $target last: /"
  if [ $status -ne 0 ] || [ $new -gt 0 ]; then
    failed+=("$target")
    echo "fuzz: $target: exit status $status, $new new input(s) in $found:"
    ls -t "$found" | head -n "$new"
    grep -E 'ERROR: libFuzzer|SUMMARY|fuzz target:' "$log" | sort | uniq -c | head -n 20
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (logs in $build/fuzz-*.log and $build/fuzz-corpus/*)" >&2
  exit 1
fi
echo "fuzz: all targets ran clean"
