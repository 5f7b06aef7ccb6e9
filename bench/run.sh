#!/usr/bin/env bash
# Builds the project in build/ (or the folder given) and runs every benchmark
# binary there, bench/*/bench_*: bench/run.sh [builddir] [benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
found=0
for bench in "$build"/bin/bench_*; do
  [ -x "$bench" ] || continue
  found=1
  echo "== $(basename "$bench") =="
  "$bench" "$@"
done
[ "$found" = 1 ] || { echo "no benchmark binaries in $build/bin" >&2; exit 1; }
