#!/usr/bin/env bash
# Runs each fuzzer for a bounded time: fuzz/run.sh <builddir> <seconds each>
# The subtitle loader's: a small seed corpus (one file per layout, UTF-16 and
# damaged forms) in <builddir>/fuzz-seeds, new inputs in <builddir>/fuzz-corpus.
# The bitmap-subtitle library's: idx/sub pairs from the test generator (among
# them the index that switches language 34 times) in
# <builddir>/fuzz-seeds-vobsub, new inputs in <builddir>/fuzz-corpus-vobsub.
# Any finding goes to <builddir>/fuzz-artifacts; exits non-zero on a finding.
set -euo pipefail
build=${1:?usage: fuzz/run.sh <builddir> <seconds>}
seconds=${2:?usage: fuzz/run.sh <builddir> <seconds>}
seeds=$build/fuzz-seeds
corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
mkdir -p "$seeds" "$corpus" "$artifacts"

printf '{100}{200}Hello|World\r\n{300}{}Bye\r\n{400}{500}{y:i}x\r\n' > "$seeds/microdvd.sub"
printf '1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000 X1:1\r\n2001\r\n' > "$seeds/subrip.srt"
printf '[Script Info]\r\nTitle: x\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:01.50,0:00:04.00,Default,NTP,0000,0000,0000,!Effect,Hello\\NWorld\r\n' > "$seeds/ssa.ssa"
printf '[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n\r\n00:00:01.00,00:00:04.00\r\nHello[BR]World\r\n\r\n00:00:05.00,00:00:06.00\r\nBye\r\n' > "$seeds/subviewer.sub"
printf '00:00:05:Hello|there\r\n00:00:09:Bye\r\n00:00:05.50:Hi\r\n' > "$seeds/tmplayer.txt"
printf '1\n00:00:01,000 --> 00:00:02,000\nA\x1a\n' > "$seeds/lf-ctrlz.srt"
# Clock-timed shapes: fractions of every length after "." or ",", SubStation
# Alpha lines that are not dialogue and a section after the events, SubRip
# blocks without an index or text, with dots, digits and arrows as text.
printf '[Script Info]\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\nComment: 0,0:00:00.00,0:00:09.00,D,,0,0,0,,note\r\n; a note, with commas\r\n\r\nDialogue: 0,0:00:01.5,0:00:02.040,D,,0,0,0,,A\r\nPicture: x\r\ndialogue: 0,0:00:03.1239,0:00:04.,D,,0,0,0,,B\\Nb\r\n[Fonts]\r\nDialogue: 0,0:00:05.00,0:00:06.00,D,,0,0,0,,C\r\n' > "$seeds/ssa-events.ssa"
printf '00:00:01.5 --> 00:00:02,04\nA\n\n2\n00:00:03,040 --> 00:00:04.1239\n\n3\n00:00:05, --> 00:00:06.\n2001\nodyssey\n\nA --> B\n42\n00:00:07,000 --> 00:00:08,000 X1:1\nC\n\n9\n' > "$seeds/subrip-shapes.srt"
printf '00:00:01,5:a\r\n00:00:02.04:b\r\n00:00:03,1239:c\r\n-1:00:00.:d\r\n' > "$seeds/tmplayer-fractions.txt"
printf '{1}{2147483648}x\r\n' > "$seeds/overflow.sub"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>a</i> <font color="#F00">b</font> {\\i1}c{\\c&HFF&}&d\r\n' > "$seeds/markup.srt"
printf 'WEBVTT - t\r\nKind: captions\r\n\r\nNOTE c\r\n\r\nSTYLE\r\n::cue { color: red }\r\n\r\nid\r\n00:01.500 --> 00:00:04.000 align:start line:0\r\n<v.loud A><i.x>Hi</i> &amp; <c.y>by&#233;</c></v><00:02.000>&\r\n<ruby>a<rt>b</rt></ruby>\r\n\r\n100:00:00.5 --> 00:02.000\r\n\r\n00:03 --> 00:04\r\nbad\r\n' > "$seeds/webvtt.vtt"
# UTF-16 little-endian SubRip with a surrogate pair and an odd final byte.
{ printf '\xff\xfe'
  printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nA \xf0\x9f\x98\x80\r\n' | iconv -f UTF-8 -t UTF-16LE
  printf 'x'; } > "$seeds/utf16.srt"

echo "-- the subtitle loader"
"$build/bin/fuzz_load_subtitle" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"

echo "-- the bitmap-subtitle library"
mkdir -p "$build/fuzz-seeds-vobsub" "$build/fuzz-corpus-vobsub"
"$build/bin/write_vobsub_seeds" "$build/fuzz-seeds-vobsub"
"$build/bin/fuzz_load_vobsub" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$artifacts/vobsub-" "$build/fuzz-corpus-vobsub" "$build/fuzz-seeds-vobsub"
