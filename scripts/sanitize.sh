#!/usr/bin/env bash
# Runs the suite of a sanitizer build and fails on any report of AddressSanitizer,
# LeakSanitizer or UndefinedBehaviorSanitizer, also one from the program that the
# end-to-end test starts: every process writes its reports to a log folder, which must
# stay empty.
# With MEMCHECK_BUILD naming a plain build (one without sanitizers, holding tst_bitmap and
# fuzz_replay), it then runs the bitmap tests and the bitmap fuzz target's inputs (seeds,
# found inputs, the bitmap corpus, and the inputs a fuzz run in FUZZ_BUILD learnt) under
# Valgrind's memcheck, which sees what AddressSanitizer does not: pixels decoded from
# memory nothing wrote. Both hold every layout the loader leaves to Qt's reader (other
# header sizes, bit fields, 16 bits, files cut short): tst_bitmap's
# fallbackLayoutsShowOnePicture, and the seeds named other-*. Any error it reports fails the
# run.
#   [MEMCHECK_BUILD=<plain build>] [FUZZ_BUILD=<fuzz build>] \
#     scripts/sanitize.sh <sanitizer build folder> [ctest options]
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
shift
logs=$build/sanitizer-logs
rm -rf "$logs" && mkdir -p "$logs"

export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=1"

(cd "$build" && ctest --output-on-failure "$@")
status=$?

if [ -n "$(ls -A "$logs")" ]; then
  for f in "$logs"/*; do
    echo "==== $(basename "$f")"
    cat "$f"
  done
  echo "sanitize: reports above (in $logs)" >&2
  status=1
fi
[ $status -eq 0 ] && echo "sanitize: the suite ran clean"

if [ -n "${MEMCHECK_BUILD:-}" ]; then
  plain=$(cd "$MEMCHECK_BUILD" && pwd)
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  memcheck() {
    # Reads of memory nothing wrote, and reads and writes outside what was allocated;
    # leaks are LeakSanitizer's.
    env -u ASAN_OPTIONS -u LSAN_OPTIONS -u UBSAN_OPTIONS QT_QPA_PLATFORM=offscreen \
      HOME="$home" XDG_RUNTIME_DIR="$home/run" LC_ALL=C.UTF-8 \
      valgrind --tool=memcheck --error-exitcode=1 --leak-check=no --track-origins=yes -q "$@"
  }
  corpora=$(sed -n 's/^MOSAIKON_CORPORA:PATH=//p' "$plain/CMakeCache.txt")
  inputs=(fuzz/bitmap/seeds fuzz/bitmap/found)
  [ -d "$corpora/bmp" ] && inputs+=("$corpora/bmp")
  [ -n "${FUZZ_BUILD:-}" ] && [ -d "$FUZZ_BUILD/fuzz-corpus/bitmap" ] &&
    inputs+=("$FUZZ_BUILD/fuzz-corpus/bitmap")
  echo "memcheck: tst_bitmap (Qt's layouts among its rows), and the bitmap target on ${inputs[*]}"
  (cd "$plain/tests" && memcheck ./tst_bitmap -silent) || status=1
  memcheck "$plain/fuzz/fuzz_replay" bitmap "${inputs[@]}" || status=1
  [ $status -eq 0 ] && echo "memcheck: clean"
fi
exit $status
