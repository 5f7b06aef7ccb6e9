#!/usr/bin/env bash
# Runs a command under a fresh virtual X server (1280x1024, 24 bits, or the
# size QV_SCREEN gives, e.g. QV_SCREEN=1920x1080) with the openbox window
# manager, so full-screen and keep-above requests are honoured.
set -euo pipefail
if [ "${QV_IN_DISPLAY:-}" = 1 ]; then exec "$@"; fi
export QV_IN_DISPLAY=1
# QV_DISPLAY_NUM picks the server number, so several test runs can share a machine.
server=(-a)
[ -n "${QV_DISPLAY_NUM:-}" ] && server=(-n "$QV_DISPLAY_NUM")
screen=${QV_SCREEN:-1280x1024}
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "with-display: QV_SCREEN must be WIDTHxHEIGHT, not '$screen'" >&2; exit 2; }
exec xvfb-run "${server[@]}" -s "-screen 0 ${screen}x24 -nolisten tcp" bash -c '
  # The window manager must be up before any window appears: full screen,
  # keep-above and the frame tests need it. A loaded machine may take long to
  # start it, so wait for it (up to a minute), starting it again if it died.
  wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  openbox >/dev/null 2>&1 &
  wm=$!
  for i in $(seq 600); do
    wm_up && break
    if ! kill -0 $wm 2>/dev/null; then openbox >/dev/null 2>&1 & wm=$!; fi
    sleep 0.1
  done
  wm_up || { echo "with-display: the window manager did not start" >&2; exit 1; }
  "$@"; rc=$?
  kill $wm 2>/dev/null || true
  exit $rc' bash "$@"
