#!/usr/bin/env bash
# CPU seconds per second of movie: QuorvexDll in a bare window against the
# mpv command line with the same video output (GL through EGL, Mesa's software renderer)
# on the same files, in the same run, under a virtual X server.
#   bench/playback/run.sh [BUILD_DIR] [SECONDS] [ROUNDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-20}"
rounds="${3:-2}"

# The mpv command line is only the yardstick; the program does not need it.
if ! command -v mpv >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends mpv >/dev/null
fi

player="$(find "$build" -name quorvex_play_movie -type f -perm -u+x | head -n1)"
if [ -z "$player" ]; then
  cmake --build "$build" --target quorvex_play_movie >/dev/null
  player="$(find "$build" -name quorvex_play_movie -type f -perm -u+x | head -n1)"
fi

if [ "${QV_IN_DISPLAY:-}" != 1 ]; then
  exec bash "$root/scripts/with-display.sh" bash "$0" "$build" "$seconds" "$rounds"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -f lavfi -i "testsrc2=s=640x480:r=25:d=$seconds" \
  -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$seconds" \
  -c:v mpeg4 -q:v 3 -c:a libmp3lame -avoid_negative_ts disabled "$work/movie640.avi"
ffmpeg -v error -y -f lavfi -i "testsrc2=s=720x576:r=25:d=$seconds" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
  -c:v mpeg2video -b:v 6M -c:a mp2 "$work/movie720.mpg"

# CPU seconds (user + system, all threads) of one command run to its end.
# `times` in a fresh subshell reports exactly its children's time.
cpu_of() {
  ( "$@" >/dev/null 2>&1; times ) | awk 'NR == 2 {
      split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.3f\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
}
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# Debian's mpv draws through EGL on X11; Qt is told to do the same, so both
# sides use one GL path (Mesa's software renderer under Xvfb).
export QT_XCB_GL_INTEGRATION=xcb_egl
mpv_cli=(mpv --no-config --vo=gpu --gpu-context=x11egl --gpu-sw=yes --hwdec=no --osd-level=0 --sub-auto=no
         --no-osc --no-input-default-bindings --really-quiet --geometry=0:0)

printf '%-16s %-12s %10s %10s\n' movie player cpu_s cpu_s_per_movie_s
for movie in movie640.avi:640:480 movie720.mpg:720:576; do
  IFS=: read -r file w h <<<"$movie"
  ours=0; theirs=0; best_ours=1e9; best_theirs=1e9
  for _ in $(seq "$rounds"); do
    # The two players take turns, so a busy moment of the machine falls on both.
    a="$(cpu_of "$player" "$work/$file" "$w" "$h")"
    b="$(cpu_of "${mpv_cli[@]}" "$work/$file")"
    printf '%-16s %-12s %10s %10.4f\n' "$file" QuorvexDll "$a" "$(calc "$a / $seconds")"
    printf '%-16s %-12s %10s %10.4f\n' "$file" mpv "$b" "$(calc "$b / $seconds")"
    ours="$(calc "$ours + $a")"; theirs="$(calc "$theirs + $b")"
    best_ours="$(calc "($a < $best_ours) ? $a : $best_ours")"
    best_theirs="$(calc "($b < $best_theirs) ? $b : $best_theirs")"
  done
  printf '%-16s ratio QuorvexDll/mpv: %.3f over all rounds, %.3f best against best (target <= 1.05)\n' \
    "$file" "$(calc "$ours / $theirs")" "$(calc "$best_ours / $best_theirs")"
done
