#!/usr/bin/env bash
# Installs what is missing, builds the player and starts it. A sample movie
# with its subtitle file is made first; its path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
sample=$(bash scripts/make-sample.sh)
echo "Sample movie with subtitles: $sample  (open it with Movie > Play File ..., Ctrl+O)"
exec build/bin/quorvex
