#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the real program as the end of a desktop session does: gone
# within a second, status 0, no question asked, the position written and the rest of the
# user's settings file kept. First in the headless backend while the program idles, then on a
# real X display while the exit dialog is open (skipped without ATLAS_TEST_DISPLAY).
# Usage: signals.sh ATLAS ATLAS-BUILD CLOSE-WINDOW SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 close_window=$3 root=$4
. "$root/tests/desktop/test-support.sh"

begin_test

make_fixture_data "$builder" "$root" "$work/data"
export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
user=$XDG_CONFIG_HOME/kestrel-atlas/orb.ini

# The user's file before the run: a changed volume and a section the program never touches.
prepare_user_file() {
  mkdir -p "$(dirname "$user")"
  printf '[Settings]\nVolume=73\n[Notes]\nKept=yes, with = and ; inside\n' > "$user"
}

# end_by SIGNAL WHAT: sends SIGNAL to the running program and checks how it ended.
end_by() {
  local signal=$1 what=$2 status=0
  kill -s "$signal" "$pid"
  wait_until 1 gone "$pid" || fail "$what: still running 1 s after SIG$signal"
  wait "$pid" || status=$?
  pid=
  [ "$status" = 0 ] || fail "$what: status $status after SIG$signal"
  grep -q '^\[Position\]' "$user" && grep -q '^Extent=' "$user" \
    || fail "$what: no position in the user's file after SIG$signal"
  grep -qx 'Volume=73' "$user" || fail "$what: the user's volume was lost after SIG$signal"
  grep -qx 'Kept=yes, with = and ; inside' "$user" \
    || fail "$what: the user's own section was lost after SIG$signal"
}

cd "$work/data"
for signal in TERM INT HUP; do
  prepare_user_file
  ATLAS_BACKEND=headless "$atlas" &
  pid=$!
  wait_until 20 catches_session_signals "$pid" || fail "headless: the program never got going"
  end_by "$signal" "headless, idle"
done

if [ -z "${ATLAS_TEST_DISPLAY:-}" ]; then
  echo "ok (headless only: ATLAS_TEST_DISPLAY is not set)"
  exit 0
fi
export DISPLAY=$ATLAS_TEST_DISPLAY SDL_VIDEODRIVER=x11 ATLAS_BACKEND=sdl ATLAS_SCALE=1
shown() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge "$1" ]; }
for signal in TERM INT HUP; do
  prepare_user_file
  "$atlas" &
  pid=$!
  wait_until 20 catches_session_signals "$pid" || fail "X: the program never got going"
  wait_until 20 shown 1 || fail "X: no window shown"
  frame=$(xdotool search --onlyvisible --pid "$pid" | head -1)
  "$close_window" "$frame"
  wait_until 10 shown 2 || fail "X: a close request showed no exit dialog"
  end_by "$signal" "X, exit dialog open"
done
echo "ok"
