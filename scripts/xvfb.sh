# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that need a virtual X display of their own:
#
#   source "$root/scripts/xvfb.sh"
#   start_xvfb FOLDER [SCREEN]
#
# start_xvfb starts Xvfb on a display it picks itself (-displayfd: never one
# in use, so any number of runs can share a machine), waits up to 10 seconds
# for it and exports DISPLAY; WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset so
# that what runs next takes that display. SCREEN is Xvfb's screen, default
# 1024x768x24. The server's pid is in xvfb_pid and its messages in
# FOLDER/xvfb.log; if it does not start, the log is printed and start_xvfb
# returns 1. stop_xvfb ends it (safe to call when none was started, e.g. from
# an EXIT trap). Descriptor 8 is closed for Xvfb, so a lock the caller holds
# there is not kept by the server.

xvfb_pid=""

start_xvfb() {
  local folder="$1" screen="${2:-1024x768x24}" number
  Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp \
    3>"$folder/display" 2>"$folder/xvfb.log" 8>&- &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$folder/display" ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      cat "$folder/xvfb.log" >&2
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  if [[ ! -s "$folder/display" ]]; then
    cat "$folder/xvfb.log" >&2
    echo "Xvfb did not report a display" >&2
    return 1
  fi
  number="$(head -n 1 "$folder/display")"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

stop_xvfb() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
