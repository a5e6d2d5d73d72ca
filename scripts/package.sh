#!/usr/bin/env bash
# Builds the Debian package from a folder that has been built:
#   scripts/package.sh BUILD [OUT]    the package goes to OUT (default: BUILD)
# The same sources give the same bytes: every time stamp in the package is
# SOURCE_DATE_EPOCH, which is the time of the last commit unless the caller sets it (a
# source tree without its history takes the date of the changelog's entry). CPACK names
# the cpack to use (default: the one on PATH).
set -euo pipefail

build=$(cd "${1:?usage: scripts/package.sh BUILD [OUT]}" && pwd)
out=${2:-$build}
source=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null || true)
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' "$source/data/changelog" | head -n 1)" +%s)
fi
export SOURCE_DATE_EPOCH

mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$build"
"${CPACK:-cpack}" --config CPackConfig.cmake -B "$out"
