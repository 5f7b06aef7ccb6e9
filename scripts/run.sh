#!/usr/bin/env bash
# Installs what is missing, builds only the player (not the tests) and starts
# it playing a sample movie from its start; its same-named subtitle file loads
# by itself. The path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target quorvex
sample=$(bash scripts/make-sample.sh)
echo "Playing the sample movie with its subtitles: $sample"
exec build/bin/quorvex "$sample"
