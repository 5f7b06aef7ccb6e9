#!/usr/bin/env bash
# Builds everything and runs every test: engine, libraries, windows and end to
# end under a virtual X server; then the tests of the engine and of the
# Qt-free rules under AddressSanitizer and UndefinedBehaviorSanitizer, and
# bounded fuzzing runs of the loader and of the bitmap-subtitle library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

echo "== tests (engine, libraries, windows, end to end) =="
bash scripts/with-display.sh ctest --test-dir build --output-on-failure --timeout 600

echo "== engine and rules tests under ASan + UBSan =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_ENGINE_ONLY=ON -DQV_SANITIZE=ON -DQV_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 600

echo "== fuzzing the subtitle loader and the bitmap-subtitle library (bounded, each) =="
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_ENGINE_ONLY=ON -DQV_FUZZ=ON -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"
bash fuzz/run.sh build-fuzz "${QV_FUZZ_SECONDS:-60}"
echo "== all tests passed =="
