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

# ---- the data set ----------------------------------------------------------------------------
# Builds $data (in the scratch folder, with its sources in $sources) from the content fixture's
# places over the country outlines the tests keep, as `atlas-build` builds the real one.
fixture_data_set() {
  sources=$work/sources data=$work/data
  mkdir -p "$sources/npm/world-atlas" "$sources/npm/world-countries"
  cp -r "$root/tests/fixtures/content/." "$sources/"
  cp "$root/tests/fixtures/map/world/countries-110m.json" "$sources/npm/world-atlas/"
  cp "$root/tests/fixtures/map/world/countries.json" "$sources/npm/world-countries/"
  cp "$root/tests/skin/fixtures/land.json" "$sources/npm/world-atlas/land-50m.json"
  (cd "$root" && "$1" build --sources "$sources" --out "$data" --work "$work/build" content map skin dataset \
    >/dev/null 2>&1) || fail "the data set could not be built"
}
# The main window, once it is there: its id, client rectangle and origin (X, Y).
find_atlas_window() {
  wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
  [ -n "$wid" ] || fail "no atlas window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  client="634x455+$X+$Y"
}
# The title (a picture of few colours) gives way to a double click far from the map's markers.
dismiss_title() {
  for _ in $(seq 100); do
    shot view
    [ "$(colours view "$client")" -gt 16 ] && break
    sleep 0.1
  done
  xdotool mousemove $((X + 40)) $((Y + 420)) click --repeat 2 --delay 60 1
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
