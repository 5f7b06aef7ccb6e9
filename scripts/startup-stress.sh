#!/usr/bin/env bash
# Starts the program many times on a loaded machine, the way a user starts it
# from a file manager (`quorvex "Film.avi"` with a same-named subtitle beside
# it), closes it through the window manager after a random moment, and keeps
# everything a failed start leaves: the exit status, the sanitizer report, a
# core dump and its backtrace.
#
#   scripts/startup-stress.sh [--runs N] [--load N] [--keep DIR] PROGRAM
#
# PROGRAM is a built `quorvex` (a normal, an AddressSanitizer or a
# ThreadSanitizer build). --load starts N busy loops beside it (default: twice
# the number of cores). The runs' folders are kept under --keep (default: a
# new temporary folder) for the failed runs only. Exit status 0 when every
# start and close was clean, 1 otherwise.
set -euo pipefail

runs=200
load=$(( $(nproc) * 2 ))
keep=""
while [ $# -gt 1 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --load) load="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
program="$(readlink -f "$1")"
[ -x "$program" ] || { echo "startup-stress: $1 is not a program" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"

# wmctrl closes the window as the window manager's close button does.
need=()
for tool in wmctrl xdotool gdb ffmpeg; do command -v "$tool" >/dev/null || need+=("$tool"); done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

# Everything below needs a display with a window manager.
if [ "${QV_IN_DISPLAY:-}" != 1 ]; then
  exec bash "$here/with-display.sh" bash "$0" --runs "$runs" --load "$load" ${keep:+--keep "$keep"} "$program"
fi

work="$(mktemp -d /tmp/startup-stress.XXXXXX)"
keep="${keep:-$work/failed}"
mkdir -p "$keep"
videos="$work/Videos/Some Film (2019)"
mkdir -p "$videos"
movie="$videos/Some Film.avi"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=25:duration=20" \
  -f lavfi -i "sine=frequency=440:duration=20" -c:v mpeg4 -q:v 5 -c:a libmp3lame -b:a 64k -shortest "$movie"
printf '1\n00:00:00,200 --> 00:00:09,000\nThe first line, shown at once.\n\n2\n00:00:09,500 --> 00:00:19,000\nThe second line.\n' \
  > "$videos/Some Film.srt"

loaders=()
stop_load() { for p in "${loaders[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_load EXIT
for _ in $(seq "$load"); do (while :; do :; done) & loaders+=($!); done

# The program's main window, once it is mapped; empty when the process ended first.
main_window() {
  local pid=$1 id
  for _ in $(seq 1200); do
    kill -0 "$pid" 2>/dev/null || return 0
    id=$(wmctrl -lp 2>/dev/null | awk -v pid="$pid" '$3 == pid { print $1; exit }' || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
}

# Waits up to a minute for the process to end and sets rc to its exit
# status, or to "hang" (then it is aborted, leaving a core of where it hung).
wait_end() {
  local pid=$1
  rc=hang
  for _ in $(seq 1200); do
    if ! kill -0 "$pid" 2>/dev/null || [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ]; then
      rc=0
      wait "$pid" || rc=$?
      return 0
    fi
    sleep 0.05
  done
  kill -ABRT "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

clean=0
failed=0
ulimit -c unlimited
for i in $(seq "$runs"); do
  dir="$work/run$i"
  mkdir -p "$dir"
  cd "$dir"
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache"
  mkdir -p "$HOME"
  ASAN_OPTIONS="log_path=$dir/sanitizer:disable_coredump=0:abort_on_error=1:detect_leaks=0" \
  TSAN_OPTIONS="log_path=$dir/sanitizer:halt_on_error=0:second_deadlock_stack=1:suppressions=$here/tsan-outside-libraries.supp" \
  UBSAN_OPTIONS="log_path=$dir/sanitizer:print_stacktrace=1" \
    "$program" "$movie" >"$dir/out.log" 2>&1 &
  pid=$!
  id="$(main_window "$pid")"
  shown=yes
  [ -n "$id" ] || shown=no
  # Close at a random moment of the first two seconds: while the movie
  # opens, as the subtitle loads, or once it plays.
  delay="$(( RANDOM % 2 )).$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
  if [ -n "$id" ]; then
    sleep "$delay"
    wmctrl -i -c "$id" 2>/dev/null || true
  fi
  wait_end "$pid"
  reports=$(find "$dir" -maxdepth 1 -name 'sanitizer*' | wc -l)
  if [ "$rc" = 0 ] && [ "$shown" = yes ] && [ "$reports" -eq 0 ]; then
    clean=$((clean + 1))
    cd "$work"
    rm -rf "$dir"
    continue
  fi
  failed=$((failed + 1))
  echo "run $i: exit $rc, window shown: $shown, closed ${delay} s after it showed, sanitizer reports: $reports"
  core=$(find "$dir" -maxdepth 1 -name 'core*' | head -1)
  if [ -n "$core" ]; then
    gdb -q -batch -ex "bt 30" -ex "thread apply all bt 25" "$program" "$core" >"$dir/backtrace.txt" 2>&1 || true
    # The failing thread's stack comes first.
    awk '/^#/ { print; n++ } /^Thread/ { exit }' "$dir/backtrace.txt" | head -30
  fi
  for r in "$dir"/sanitizer*; do [ -e "$r" ] && head -40 "$r"; done
  # A sanitizer that ends the program may also write to its error output.
  grep -m 20 -A 12 -E 'runtime error|ERROR: AddressSanitizer|WARNING: ThreadSanitizer' "$dir/out.log" || true
  cd "$work"
  mv "$dir" "$keep/"
done

echo "startup-stress: $runs starts, $clean clean, $failed failed (kept in $keep)"
[ "$failed" -eq 0 ]
