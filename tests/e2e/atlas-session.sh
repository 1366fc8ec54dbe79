# Sourced by the options end-to-end script after xvfb-common.sh, with `atlas` and `builder` set:
# the fixture data set, starting the program on its map, the menu bar, the program's dialogs as
# X windows, and places read from the program's own sources. The same helpers as the gazetteer
# script's, to be joined with them in xvfb-common.sh.
# shellcheck shell=bash

# Builds the data set of the content fixture's places over the country outlines the tests keep
# into $data (sources in $sources), with the stages named.
build_fixture_data() {
  sources=$work/sources data=$work/data
  mkdir -p "$sources/npm/world-atlas" "$sources/npm/world-countries"
  cp -r "$root/tests/fixtures/content/." "$sources/"
  cp "$root/tests/fixtures/map/world/countries-110m.json" "$sources/npm/world-atlas/"
  cp "$root/tests/fixtures/map/world/countries.json" "$sources/npm/world-countries/"
  cp "$root/tests/skin/fixtures/land.json" "$sources/npm/world-atlas/land-50m.json"
  (cd "$root" && "$builder" build --sources "$sources" --out "$data" --work "$work/build" "$@" >/dev/null 2>&1) \
    || fail "the data set could not be built"
}

read -r compass_w compass_h < <(picture_size compass.skin)
read -r bar_w bar_h < <(picture_size menubar.skin)
margin=8 # the compass keeps this far from the client's right and bottom edges

# Waits (up to 10 s) until the region differs from shot `before` and then holds still.
settle() {
  local before=$1 region=$2 last=
  for _ in $(seq 100); do
    shot now
    if [ "$(differ now "$before" "$region")" != 0 ]; then
      if [ -n "$last" ] && [ "$(differ now last "$region")" = 0 ]; then
        cp "$work/now.png" "$work/$before.png"
        return 0
      fi
      last=1
      cp "$work/now.png" "$work/last.png"
    fi
    sleep 0.1
  done
  return 1
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
# The program's visible windows other than the main one that are larger than a tooltip
# and smaller than the screen.
dialogs() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -vx "$wid"); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed 's/^/D_/')"
    [ "${D_WIDTH:-0}" -gt 100 ] && [ "${D_WIDTH:-0}" -lt 640 ] && [ "${D_HEIGHT:-0}" -gt 100 ] && echo "$w"
  done
  return 0
}
wait_dialog() {
  local d
  for _ in $(seq 100); do
    d=$(dialogs | head -1)
    [ -n "$d" ] && { echo "$d"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_no_dialog() {
  for _ in $(seq 100); do
    [ -z "$(dialogs)" ] && return 0
    sleep 0.1
  done
  return 1
}

# The numbers that follow `text` on its first line in a source of the program.
after() { awk -v p="$2" 'i = index($0, p) { s = substr($0, i + length(p)); gsub(/[^0-9]+/, " ", s); print s; exit }' "$root/src/$1"; }
# The centre of the item whose rectangle follows `text` in `file`, on a strip at STRIP_X STRIP_Y.
item_centre() {
  local l t r b
  read -r l t r b _ < <(after "$1" "$2")
  [ -n "${b:-}" ] || fail "no \"$2\" in $1"
  echo $(($3 + (l + r) / 2)) $(($4 + (t + b) / 2))
}

start_atlas() {
  (cd "$data" && exec "$atlas") &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
  [ -n "$wid" ] || fail "no atlas window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  client="634x455+$X+$Y"
  compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
  bar_x=$((compass_x - bar_w)) bar_y=$((compass_y + (compass_h - bar_h) / 2))
  left_edge="4x${bar_h}+$bar_x+$bar_y"
  # The title gives way to a double click; the map is drawn.
  for _ in $(seq 100); do
    shot view
    [ "$(colours view "$client")" -gt 16 ] && break
    sleep 0.1
  done
  xdotool mousemove $((X + 40)) $((Y + 420)) click --repeat 2 --delay 60 1
  local sea='#72B2E5'
  for _ in $(seq 150); do
    shot view
    [ "$(count_colour view "$client" "$sea")" -gt 20000 ] && break
    sleep 0.1
  done
  [ "$(count_colour view "$client" "$sea")" -gt 20000 ] || fail "no map drawn"
}

# The menu bar slides out beside the compass.
open_bar() {
  read -r mx my < <(centre_of $(button compass.skin menu))
  shot view
  click_at $((compass_x + mx)) $((compass_y + my))
  settle view "$left_edge" || fail "the menu bar did not slide out"
  sleep 0.3 # the slide's last steps
}

