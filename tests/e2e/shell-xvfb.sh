#!/usr/bin/env bash
# The real program under X: its window is titled, 640 x 480 outside and centred; a close
# request shows the exit dialog; Cancel keeps it running, Exit ends it, and only then are the
# settings written to the user's file, never to the installed one.
# Usage: shell-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT CLOSE-WINDOW
set -euo pipefail
atlas=$1 builder=$2 root=$3 close_window=$4

if [ -z "${ATLAS_TEST_DISPLAY:-}" ]; then
  # No X server for this run: ./test provides one as ATLAS_TEST_DISPLAY.
  echo "skipped: ATLAS_TEST_DISPLAY is not set"
  exit 77
fi
export DISPLAY=$ATLAS_TEST_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ATLAS_BACKEND=sdl ATLAS_SCALE=1
export ASAN_OPTIONS=detect_leaks=0

data=$(mktemp -d)
pid= xvfb=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sources=$root/build/sources
if [ ! -f "$sources/npm/world-atlas/land-50m.json" ]; then
  # Without the fetched open data (a fresh clone) the pictures are drawn over the skin tests'
  # small land fixture: this test is about the window, not the map.
  sources=$data/sources
  mkdir -p "$sources/npm/world-atlas"
  cp "$root/tests/skin/fixtures/land.json" "$sources/npm/world-atlas/land-50m.json"
fi
(cd "$root" && "$builder" build --sources "$sources" --out "$data" --work "$data/work" skin dataset >/dev/null)
mkdir -p "$data/gazette" "$data/map"
: > "$data/gazette/content.db"
: > "$data/map/world.map"
installed=$(cat "$data/orb.ini")
export XDG_CONFIG_HOME=$data/config

cd "$data"
"$atlas" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
[ -n "$wid" ] || fail "no window titled The KESTREL Interactive World Atlas"
eval "$(xdotool getwindowgeometry --shell "$wid")"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
# The client area sits inside a 3-pixel frame under a 19-pixel caption.
[ "$WIDTH" = 634 ] && [ "$HEIGHT" = 455 ] || fail "client area ${WIDTH}x${HEIGHT}, not 634x455"
[ $((X - 3)) = $(((screen_w - 640) / 2)) ] || fail "frame left $((X - 3)) on a screen ${screen_w} wide"
[ $((Y - 22)) = $(((screen_h - 480) / 2)) ] || fail "frame top $((Y - 22)) on a screen ${screen_h} high"
sleep 1
kill -0 "$pid" || fail "the program did not stay up"

# The exit dialog is centred in the client area; its strip lies at (66, 71) in it.
dialog_x=$((X + (634 - 277) / 2)) dialog_y=$((Y + (455 - 110) / 2))
close_and_click() {
  "$close_window" "$wid" # the desktop's close button
  sleep 1
  kill -0 "$pid" || fail "the program ended without asking"
  xdotool mousemove $((dialog_x + 66 + $1)) $((dialog_y + 71 + 11)) click 1
  sleep 1
}
close_and_click 112 # Cancel
kill -0 "$pid" || fail "Cancel ended the program"
[ ! -e "$data/config/kestrel-atlas/orb.ini" ] || fail "settings written before the exit was confirmed"

close_and_click 33 # Exit
for _ in 1 2 3 4 5; do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
kill -0 "$pid" 2>/dev/null && fail "Exit did not end the program"
wait "$pid" || fail "the program ended with status $?"
pid=
user=$data/config/kestrel-atlas/orb.ini
grep -q '^\[Settings\]' "$user" && grep -q '^Volume=50' "$user" || fail "no Settings in $user"
grep -q '^\[Position\]' "$user" && grep -q '^Extent=0.000000' "$user" || fail "no Position in $user"
[ "$(cat "$data/orb.ini")" = "$installed" ] || fail "the installed orb.ini changed"

# On a screen of exactly 640 x 480 the frame fills it from (0, 0). A private server of that
# size is started when Xvfb is installed.
if command -v Xvfb >/dev/null; then
  exec 9>"$data/display"
  Xvfb -displayfd 9 -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$data/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$data/display")
  "$atlas" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
  [ -n "$wid" ] || fail "no window on the 640 x 480 screen"
  X= Y=
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  kill -KILL "$pid"
  pid=
  kill "$xvfb"
  xvfb=
  [ "$X,$Y" = "3,22" ] || fail "on a 640 x 480 screen the client area is at $X,$Y, not 3,22"
fi
echo "ok"
