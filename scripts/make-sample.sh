#!/usr/bin/env bash
# Makes a short sample movie with a same-named SubRip file beside it, so a new
# user sees subtitles at once: build/sample/quorvex-sample.avi (+ .srt).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/sample
mkdir -p "$out"
movie=$out/quorvex-sample.avi
if [ ! -s "$movie" ]; then
  ffmpeg -loglevel error -y \
    -f lavfi -i "testsrc=size=640x480:rate=25:duration=30" \
    -f lavfi -i "sine=frequency=440:duration=30" \
    -c:v mpeg4 -q:v 4 -c:a libmp3lame -b:a 96k -shortest "$movie"
fi
# Saved as a Linux editor saves it: LF line ends, with a little styling.
cat > "$out/quorvex-sample.srt" <<'SRT'
1
00:00:01,000 --> 00:00:04,000
Welcome to <b>Quorvex</b>.
<i>The subtitle follows the movie.</i>

2
00:00:05,000 --> 00:00:08,000
Try Subtitle > Synchronize Subtitle
to shift every line live.

3
00:00:09,000 --> 00:00:12,000
Subtitle > Subtitle FrameRate forces a rate.

4
00:00:13,000 --> 00:00:16,000
View > Full Screen (F4), Esc to come back.

5
00:00:17,000 --> 00:00:20,000
Open your own movie with Movie > Play File (Ctrl+O).

6
00:00:22,000 --> 00:00:29,000
A subtitle file named like the movie loads by itself.
SRT
echo "$(pwd)/$movie"
