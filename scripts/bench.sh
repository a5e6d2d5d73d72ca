#!/usr/bin/env bash
# Runs the board benchmark on the offscreen platform and under a virtual X server with the
# pointer over the board, measures memory per button, a live resize, the board's toggles, a
# board of 100,000 glyphs, the window on slow storage and following a folder being written
# to, and prints one table of medians with the targets. Each run's own output goes to a log
# beside its figures.
set -euo pipefail
build=${1:-build}
bench="$build/bench/bench_board"
if [ ! -x "$bench" ]; then
  echo "bench: $bench is not built (is libbenchmark-dev installed?)" >&2
  exit 1
fi
out="$build/bench/results"
rm -rf "$out"
mkdir -p "$out"
xvfb=(xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset")

run() { # name, platform, arguments...
  local name=$1 platform=$2
  shift 2
  echo "bench: $name (log: $out/$name.log)" >&2
  if [ "$platform" = xcb ]; then
    QT_QPA_PLATFORM=xcb "${xvfb[@]}" "$bench" --results="$out/$name.tsv" "$@" >"$out/$name.log" 2>&1
  else
    QT_QPA_PLATFORM=offscreen "$bench" --results="$out/$name.tsv" "$@" >"$out/$name.log" 2>&1
  fi
}

run offscreen offscreen
run xvfb xcb
run memory offscreen --memory
run live-resize xcb --live-resize
run toggles offscreen --toggles
run toggles-xvfb xcb --toggles
run large offscreen --large
run large-xvfb xcb --large
run slow-storage offscreen --slow-storage || echo "bench: slow storage not measured (see its log)" >&2
run following offscreen --following || echo "bench: following not measured (see its log)" >&2
run check offscreen --check
run sheet offscreen --sheet
"$bench" --report "$out"/*.tsv
