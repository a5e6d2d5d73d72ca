#!/usr/bin/env bash
# Runs the suite of a sanitizer build and fails on any report of AddressSanitizer,
# LeakSanitizer or UndefinedBehaviorSanitizer, also one from the program that the
# end-to-end test starts: every process writes its reports to a log folder, which must
# stay empty.
#   scripts/sanitize.sh <sanitizer build folder> [ctest options]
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
exit $status
