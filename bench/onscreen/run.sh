#!/usr/bin/env bash
# Every cue at its time, as seen on the screen: the real program plays a
# generated movie that shows its own frame number, with a SubRip file whose
# cues start and end at odd milliseconds; the screen is read every few
# milliseconds and each cue's appearing and leaving is set against the movie
# frame on screen at that moment. The mpv command line plays the same two
# files in the same run as the yardstick. Under a virtual X server with a
# window manager.
#   bench/onscreen/run.sh [QUORVEX_PROGRAM]     (or QUORVEX=...; default build/bin/quorvex)
# QV_MOVIE chooses the movie's file: avi (the default, no sound), avi-pcm
# (AVI with PCM sound), mkv (Matroska, no sound) or mkv-aac (Matroska with
# AAC sound, whose encoder lead-in starts the sound before the first picture).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
program="${1:-${QUORVEX:-$root/build/bin/quorvex}}"
if [ ! -x "$program" ]; then
  echo "no quorvex program at $program: build it (scripts/build.sh) or name it: $0 PROGRAM" >&2
  exit 1
fi
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"

# The mpv command line is only the yardstick; the program does not need it.
if ! command -v mpv >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends mpv >/dev/null
fi

if [ "${QV_IN_DISPLAY:-}" != 1 ]; then
  exec bash "$root/scripts/with-display.sh" bash "$0" "$program"
fi

movie_kind="${QV_MOVIE:-avi}"
sine=(-f lavfi -i "sine=frequency=440:sample_rate=48000:duration=SECONDS")
case "$movie_kind" in
  avi) movie_ext=avi; audio_in=(); audio_out=() ;;
  avi-pcm) movie_ext=avi; audio_in=("${sine[@]}"); audio_out=(-map 0:a -c:a pcm_s16le) ;;
  mkv) movie_ext=mkv; audio_in=(); audio_out=() ;;
  mkv-aac) movie_ext=mkv; audio_in=("${sine[@]}"); audio_out=(-map 0:a -c:a aac -b:a 96k) ;;
  *) echo "QV_MOVIE is avi, avi-pcm, mkv or mkv-aac, not $movie_kind" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fps=25
seconds=60
tick_ms=100
# The probe stops once this frame shows, after the last cue has ended.
last_frame=$(( fps * seconds - 10 ))

# The two helpers need only the C++ library and xcb.
g++ -std=c++20 -O2 -o "$work/screen_probe" "$here/screen_probe.cpp" -lxcb
g++ -std=c++20 -O2 -o "$work/cue_report" "$here/cue_report.cpp"

# The movie: 640x360, a band of 16 black or white 40x40 blocks on top that
# spells the frame number (least significant bit on the left) over a row of
# its complement, and dark brown below with the frame and time in white for a
# person looking at it. The blocks are made at 16x2 and enlarged without
# smoothing, so their edges stay sharp.
font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
label=""
[ -f "$font" ] && label=",drawtext=fontfile=$font:fontcolor=white:fontsize=32:x=(w-tw)/2:y=40:text='frame %{frame_num}   %{pts\\:hms}'"
bit='mod(floor(N/pow(2\,X))\,2)'
audio_in=("${audio_in[@]/SECONDS/$seconds}")
ffmpeg -v error -y "${audio_in[@]}" -filter_complex "
  color=c=black:s=16x2:r=$fps:d=$seconds,format=gray,geq=lum='255*if(eq(Y\,0)\,$bit\,1-$bit)',scale=640:80:flags=neighbor,format=yuv420p[band];
  color=c=0x604020:s=640x280:r=$fps:d=$seconds,format=yuv420p$label[body];
  [band][body]vstack,format=yuv420p[v]" \
  -map '[v]' -c:v mpeg4 -q:v 2 -g "$fps" "${audio_out[@]}" "$work/clock.$movie_ext"
"$work/cue_report" write-srt "$work/clock.srt"

# The program runs from a copy in the work folder, so its settings file is a
# fresh one there, not the one beside the program (an installed program finds
# its libraries through lib/quorvex beside its bin/ folder).
mkdir -p "$work/bin"
cp "$program" "$work/bin/quorvex"
# An empty set.ini beside the copy keeps its settings there, as a portable copy.
: > "$work/bin/set.ini"
if [ -d "$(dirname "$program")/../lib/quorvex" ]; then
  ln -s "$(cd "$(dirname "$program")/../lib" && pwd)" "$work/lib"
fi

# Debian's mpv draws through EGL on X11; Qt is told to do the same, so both
# sides use one GL path (Mesa's software renderer under Xvfb).
export QT_XCB_GL_INTEGRATION=xcb_egl

# Plays with one player while the probe watches; the player ends with the probe.
failed=0
watch_player() {
  local name=$1; shift
  echo "$name: playing the ${seconds} s movie while the screen is read ..." >&2
  "$@" >"$work/$name.out" 2>&1 &
  local pid=$!
  local status=0
  "$work/screen_probe" "$work/$name.log" "$last_frame" 120 || status=$?
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$status" != 0 ]; then
    echo "$name: no moving picture of the movie on screen (probe status $status); its output:" >&2
    tail -n 20 "$work/$name.out" >&2
    failed=1
  fi
}

watch_player quorvex "$work/bin/quorvex" "$work/clock.$movie_ext" "$work/clock.srt"
watch_player mpv mpv --no-config --vo=gpu --gpu-context=x11egl --gpu-sw=yes --hwdec=no --osd-level=0 \
  --no-osc --no-input-default-bindings --really-quiet --geometry=0:0 --sub-auto=no \
  --sub-file="$work/clock.srt" "$work/clock.$movie_ext"

"$work/cue_report" report "$work/clock.srt" "$fps" "$tick_ms" quorvex "$work/quorvex.log" mpv "$work/mpv.log"
exit "$failed"
