# Sourced by the end-to-end scripts after they set `root` (the source tree): skips without the
# test display, keeps everything in a scratch folder that goes at the end (with the program, if
# `pid` still runs), and gives the screen and skin helpers.
# shellcheck shell=bash

if [ -z "${ATLAS_TEST_DISPLAY:-}" ]; then
  echo "skipped: ATLAS_TEST_DISPLAY is not set"
  exit 77
fi
export DISPLAY=$ATLAS_TEST_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ATLAS_BACKEND=sdl ATLAS_SCALE=1
export ASAN_OPTIONS=detect_leaks=0

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- the skin's geometry ----------------------------------------------------------------------
skin=$root/res/skin/pictures
# button LEFT TOP RIGHT BOTTOM of the line of `file` whose words after the rectangle include `name`.
button() { awk -v n="$2" '$1 == "button" && (" " $0 " ") ~ (" " n " ") { print $2, $3, $4, $5; exit }' "$skin/$1"; }
picture_size() { awk '$1 == "picture" { print $3, $4; exit }' "$skin/$1"; }
centre_of() { echo $((($1 + $3) / 2)) $((($2 + $4) / 2)); }

# ---- the screen -------------------------------------------------------------------------------
shot() { import -window root "$work/$1.png"; }
# Unique colours and pixels differing from `ref` in a WxH+X+Y region of a shot.
colours() { convert "$work/$1.png" -crop "$2" +repage -format %k info:; }
differ() {
  convert "$work/$1.png" -crop "$3" +repage "$work/a.png"
  convert "$work/$2.png" -crop "$3" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# Pixels of the region in the colour given as #RRGGBB.
count_colour() {
  convert "$work/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# ---- the program ------------------------------------------------------------------------------
# Waits (up to 10 s) until `colour` covers more than `least` pixels of the region.
wait_colour() {
  for _ in $(seq 100); do
    shot now
    [ "$(count_colour now "$1" "$2")" -gt "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

# Starts `atlas` in the current folder on a saved view with quick start on: sets `pid`, `wid`,
# the window's X and Y and its `client` region; the title gives way to a double click far from
# the view's middle, the map is drawn, and the gazetteer quick start opens is closed.
start_on_map() {
  "$atlas" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
  [ -n "$wid" ] || fail "no atlas window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  client="634x455+$X+$Y"
  sea='#72B2E5'
  # The title gives way to a double click in the corner, away from the markers.
  for _ in $(seq 100); do
    shot view
    [ "$(colours view "$client")" -gt 16 ] && break
    sleep 0.1
  done
  xdotool mousemove $((X + 40)) $((Y + 420)) click --repeat 2 --delay 60 1
  wait_colour "$client" "$sea" 20000 || fail "no map drawn"
  # Quick start on a saved view opens the gazetteer there; Esc closes it, and its window goes.
  gazetteer=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '' 2>/dev/null \
    | grep -vx "$wid" | head -1 || true)
  [ -n "$gazetteer" ] || fail "quick start opened no gazetteer"
  xdotool windowfocus --sync "$gazetteer" key Escape
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -qvx "$wid" || break
    sleep 0.1
  done
}
