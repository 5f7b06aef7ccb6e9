#!/usr/bin/env bash
# Installs what is missing, builds the player and starts it playing a sample
# movie; its same-named subtitle file loads by itself. The path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
sample=$(bash scripts/make-sample.sh)
echo "Playing the sample movie with its subtitles: $sample"
exec build/bin/quorvex "$sample"
