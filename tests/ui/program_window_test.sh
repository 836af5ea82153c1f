#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program itself, started as a user starts it:
#   - without a display (none set, an empty one, one that cannot be reached)
#     it says so in one German line naming the display, exits with code 1
#     and leaves no core file;
#   - on a virtual X server of its own, with keys typed as by a user: Alt+I
#     opens the info dialog, Enter closes it, Alt+Q saves the table and ends
#     the program with exit code 0. Built with the sanitizers, any report
#     ends it with another code.
#
#   program_window_test.sh PROGRAM TABLE
# TABLE is a table file whose last line has no line end: a save writes it
# back with one.
set -euo pipefail
program="$1"
table="$2"
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
scratch="$(mktemp -d)"
server="$(mktemp -d)"
program_pid=""
cleanup() {
  if [[ -n "$program_pid" ]]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$scratch" "$server"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
cd "$scratch"

# --- without a display ---
# no_display REASON [VARIABLE=VALUE]: the program started without a display
# but the one given says "vantiro: kein Bildschirm verfügbar (REASON)".
no_display() {
  local reason="$1" output status=0
  shift
  output="$(
    ulimit -c unlimited 2>/dev/null || true
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1
  )" || status=$?
  [[ "$output" == "vantiro: kein Bildschirm verfügbar ($reason)" ]] ||
    fail "${*:-no DISPLAY}: says '$output'"
  [[ $status -eq 1 ]] || fail "${*:-no DISPLAY}: exit code $status"
  if compgen -G 'core*' >/dev/null; then
    fail "${*:-no DISPLAY}: left a core file"
    rm -f core*
  fi
}
no_display "DISPLAY ist nicht gesetzt"
no_display "DISPLAY ist leer" DISPLAY=
no_display 'Anzeige ":9999" nicht erreichbar' DISPLAY=:9999
[[ -z "$(ls -A)" ]] || fail "files left without a display: $(ls -A)"

# --- on a virtual display, by keys ---
start_xvfb "$server" 1280x1024x24 || { echo "FAIL: no virtual display" >&2; exit 1; }

# until WHAT: waits up to 10 seconds for the test WHAT to hold.
until_() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
# focused NAME: the window named NAME exists and has the input focus.
focused() {
  local window
  window="$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)"
  [[ -n "$window" && "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]]
}
hidden() { ! grep -q "Map State: IsViewable" < <(xwininfo -name "$1" 2>/dev/null); }

cp "$table" rausch.txt
"$program" 2>program.log &
program_pid=$!
until_ focused "TSYS  by Orvel" || fail "the main window did not get the focus"
xdotool key alt+i
until_ focused Infos || fail "Alt+I did not open the info dialog"
xdotool key Return
until_ hidden Infos || fail "Enter did not close the info dialog"
until_ focused "TSYS  by Orvel" || fail "the main window did not get the focus back"
xdotool key alt+q
if ! until_ ended; then
  fail "Alt+Q did not end the program"
  kill "$program_pid" 2>/dev/null || true
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"
{ cat "$table"; printf '\r\n'; } >saved
cmp -s saved rausch.txt || fail "Quit did not save the table"
if [[ -s program.log ]]; then
  cat program.log >&2
  grep -Eq 'Sanitizer|runtime error' program.log && fail "the sanitizers reported"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
