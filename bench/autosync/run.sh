#!/usr/bin/env bash
# The automatic-sync benchmark: bench/autosync/run.sh [--long] [--only TEXT]
# Installs what the generated cases need (espeak-ng, the recorded prompts
# of asterisk-core-sounds-en with their transcripts, ffmpeg), builds subsync
# in build/ and prints one line per case. --long adds a 60-minute movie.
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
cmake --build build --parallel 2 --target subsync
exec python3 bench/autosync/bench.py --subsync build/bin/subsync "$@"
