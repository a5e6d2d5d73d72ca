#!/usr/bin/env bash
# Checks that every C++ file of the checkout (those git tracks, and new ones it does not
# ignore) reads as clang-format 14 formats it with the project's .clang-format, and names
# those that do not with the command that formats them. Exits with 77 where it cannot check
# (no clang-format 14, or no git checkout): the test suite shows that as skipped, CI as a
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."

format=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 &&
    "$candidate" --version | grep -q 'clang-format version 14\.'; then
    format=$candidate
    break
  fi
done
if [ -z "$format" ]; then
  echo "check-format: clang-format 14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 77
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: $PWD is not a git checkout, so there are no tracked files to check" >&2
  exit 77
fi

files=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')

if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: git lists no C++ files in $PWD" >&2
  exit 1
fi

# Each difference is one line "file:line:col: error: code should be clang-formatted".
status=0
output=$("$format" --dry-run --Werror "${files[@]}" 2>&1) || status=$?
mapfile -t unformatted < <(printf '%s\n' "$output" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: not formatted as clang-format 14 formats them:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Format them (from $PWD) with:" >&2
  echo "  $format -i ${unformatted[*]}" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  printf '%s\n' "$output" >&2
  echo "check-format: $format failed" >&2
  exit 1
fi
echo "check-format: ${#files[@]} C++ files, all formatted"
