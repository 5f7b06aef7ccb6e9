#!/usr/bin/env bash
# Start-up to the first frame: `quorvex MOVIE` beside `mpv MOVIE`, under a
# virtual X server.   bench/startup/run.sh [BUILD_DIR] [benchmark options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift || true

# The mpv command line is only the yardstick; the program does not need it.
if ! command -v mpv >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends mpv >/dev/null
fi
cmake --build "$build" --target bench_startup_first_frame >/dev/null
exec bash "$root/scripts/with-display.sh" "$build/bin/bench_startup_first_frame" "$@"
