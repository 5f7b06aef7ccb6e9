#!/usr/bin/env bash
# The automatic-sync benchmark: bench/autosync/run.sh [--long] [--only TEXT]
# Installs what the generated cases need (espeak-ng, the recorded prompts
# of asterisk-core-sounds-en with their transcripts, ffmpeg), builds subsync
# in build/ and prints one line per case. --long adds a 60-minute movie.
# Then, on the longest case: how long Stop holds the window during a fit
# (bench_autosync_stop) and what a fit adds to the playing program's memory
# (program_memory.py, the real program driven by its keys).
set -euo pipefail
cd "$(dirname "$0")/../.."
need=()
for p in espeak-ng asterisk-core-sounds-en-wav asterisk-core-sounds-en ffmpeg python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -y
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${need[@]}"
fi
[ -f build/build.ninja ] || [ -f build/Makefile ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel 2 --target subsync quorvex bench_autosync_stop
python3 bench/autosync/bench.py --subsync build/bin/subsync "$@"

long="human noise 5dB +4.2s"
for a in "$@"; do [ "$a" = --long ] && long="60 min, human noise 5dB +95s"; done
python3 bench/autosync/bench.py --subsync build/bin/subsync --only "$long" >/dev/null  # made if --only left it out
case_dir="${TMPDIR:-/tmp}/quorvex-autosync-bench/$(echo "$long" | tr ' /' '__')"
echo "Stop during a fit ($long):"
build/bin/bench_autosync_stop "$case_dir/movie.mkv" "$case_dir/sub.srt" --benchmark_counters_tabular=true
echo "Memory of the playing program during a fit ($long):"
bash scripts/with-display.sh python3 bench/autosync/program_memory.py --program build/bin/quorvex --case "$case_dir"
