#!/usr/bin/env bash
# The real program under X, worked with real mouse and keys: the title gives way to the map,
# the compass zooms and pans it, the menu bar slides out, the legend lists the map's classes,
# the wheel zooms, and after Exit the settings hold the last view. What to click is read from
# the skin's own descriptions; every wait is on something the screen or the files show.
# Usage: map-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

# A small world: the map from the country outlines the tests keep, the skin over the fetched
# land outline when there is one, else over the skin tests' own.
sources=$work/sources data=$work/data
mkdir -p "$sources/npm/world-atlas" "$sources/npm/world-countries"
cp "$root/tests/fixtures/map/world/countries-110m.json" "$sources/npm/world-atlas/"
cp "$root/tests/fixtures/map/world/countries.json" "$sources/npm/world-countries/"
land=$root/build/sources/npm/world-atlas/land-50m.json
[ -f "$land" ] || land=$root/tests/skin/fixtures/land.json
cp "$land" "$sources/npm/world-atlas/land-50m.json"
(cd "$root" && "$builder" build --sources "$sources" --out "$data" --work "$work/build" map skin dataset >/dev/null 2>&1) \
  || fail "the data set could not be built"
mkdir -p "$data/gazette"
: >"$data/gazette/content.db"
export XDG_CONFIG_HOME=$work/config

# ---- the skin's geometry ----------------------------------------------------------------------
read -r compass_w compass_h < <(picture_size compass.skin)
read -r bar_w bar_h < <(picture_size menubar.skin)
read -r show_w show_h < <(picture_size showbox.skin)
margin=8 # the compass keeps this far from the client's right and bottom edges

# ---- the screen -------------------------------------------------------------------------------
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

launch_atlas
compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
map_only="$((634 - compass_w - margin))x455+$X+$Y" # the map left of the compass column

# The title: neither black nor the map's sea; a double click opens the map.
for _ in $(seq 100); do
  shot title
  [ "$(colours title "$client")" -gt 16 ] && break
  sleep 0.1
done
sea='#72B2E5'
[ "$(count_colour title "$client" "$sea")" -lt 1000 ] || fail "the map showed before the title"
# A double click dismisses it; should the click come before the window takes input, the title
# still gives way by itself when its sound ends.
xdotool mousemove $((X + 200)) $((Y + 200)) click --repeat 2 --delay 60 1
seaPixels=0
for _ in $(seq 150); do
  shot view
  seaPixels=$(count_colour view "$client" "$sea")
  [ "$seaPixels" -gt 50000 ] && break
  sleep 0.1
done
[ "$seaPixels" -gt 50000 ] || fail "no map drawn ($seaPixels sea pixels)"
[ "$(colours view "$client")" -gt 8 ] || fail "the map is flat"

# Three steps in with the compass, then east by half a view.
read -r px py < <(centre_of $(button compass.skin plus))
for _ in 1 2 3; do
  click_at $((compass_x + px)) $((compass_y + py))
  settle view "$map_only" || fail "Zoom In changed nothing"
done
read -r ex ey < <(centre_of $(button compass.skin e))
click_at $((compass_x + ex)) $((compass_y + ey))
settle view "$map_only" || fail "the east arrow changed nothing"

# The menu bar slides out to its full width beside the compass and shows its face.
bar_region="${bar_w}x${bar_h}+$((compass_x - bar_w))+$((compass_y + (compass_h - bar_h) / 2))"
read -r mx my < <(centre_of $(button compass.skin menu))
click_at $((compass_x + mx)) $((compass_y + my))
left_edge="4x${bar_h}+$((compass_x - bar_w))+$((compass_y + (compass_h - bar_h) / 2))"
settle view "$left_edge" || fail "the menu bar did not slide out"
convert "$data/graphics/menubar.bmp" -crop "${bar_w}x${bar_h}+0+0" +repage "$work/barface.png"
convert "$work/view.png" -crop "$bar_region" +repage "$work/bar.png"
barDiff=$(compare -metric AE "$work/bar.png" "$work/barface.png" null: 2>&1 || true)
[ "$barDiff" -lt $((bar_w * bar_h / 20)) ] || fail "the menu bar is not its picture ($barDiff pixels off)"

# The show box, then its Legend row: a floater listing the map's classes in their colours.
read -r sx sy < <(centre_of $(button compass.skin show))
click_at $((compass_x + sx)) $((compass_y + sy))
settle view "${compass_w}x${show_h}+$compass_x+$((compass_y - show_h))" || fail "no show box"
read -r lx ly < <(centre_of $(button showbox.skin '"Legend"'))
cp "$work/view.png" "$work/nolegend.png"
click_at $((compass_x + lx)) $((compass_y - show_h + ly))
settle view "$map_only" || fail "no legend appeared"
compare "$work/nolegend.png" "$work/view.png" -crop "$map_only" +repage -compose src \
  -highlight-color white -lowlight-color black "$work/changed.png" 2>/dev/null || true
read -r lw lh lxo lyo < <(convert "$work/changed.png" -trim -format '%w %h %X %Y\n' info: | tr -d '+')
read -r face_w face_h < <(picture_size legend.skin)
[ "$lw" -ge "$face_w" ] && [ "$lh" -ge "$face_h" ] || fail "the legend is ${lw}x${lh}, its face ${face_w}x${face_h}"
legend_region="${face_w}x${face_h}+$((X + lxo))+$((Y + lyo))"
faceColours=$(convert "$data/graphics/legend.bmp" -format %k info:)
shownColours=$(colours view "$legend_region")
[ "$shownColours" -gt $((faceColours + 5)) ] || fail "the legend lists nothing ($shownColours colours, face $faceColours)"

# The wheel at the map's centre: one level closer about that point.
xdotool mousemove $((X + 317)) $((Y + 300)) click 1
xdotool mousemove $((X + 317)) $((Y + 227)) click 4
settle view "$map_only" || fail "the wheel changed nothing"

# Exit through the menu bar and the exit dialog; the settings keep the last view.
read -r xx xy < <(centre_of $(button menubar.skin exit))
read -r dialog_w dialog_h < <(picture_size exitbox.skin)
click_at $((compass_x - bar_w + xx)) $((compass_y + (compass_h - bar_h) / 2 + xy))
settle view "${dialog_w}x${dialog_h}+$((X + (634 - dialog_w) / 2))+$((Y + (455 - dialog_h) / 2))" \
  || fail "no exit dialog"
# The dialog's button strip lies where the dialog class puts it.
read -r strip_x strip_y < <(sed -n 's/.*kButtonsAt { *\([0-9]*\), *\([0-9]*\) *}.*/\1 \2/p' "$root/src/dialogs/CExitDialog.h")
read -r bx by < <(centre_of $(button btn-exitbox.skin '"Exit"'))
click_at $((X + (634 - dialog_w) / 2 + strip_x + bx)) $((Y + (455 - dialog_h) / 2 + strip_y + by))
user=$XDG_CONFIG_HOME/kestrel-atlas/orb.ini
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Exit did not end the program"
wait "$pid" || fail "the program ended with status $?"
pid=
value() { awk -F= -v k="$1" '/^\[Position\]/ { s = 1; next } /^\[/ { s = 0 } s && $1 == k { print $2 }' "$user"; }
lon=$(value Longitude) lat=$(value Latitude) extent=$(value Extent)
echo "last view: $lon $lat $extent"
# Level 3 (2501 km across) centred on (0, 0), half a view east (111.195 km a degree at the
# equator), then one level in (1001 km) about the centre.
awk -v lon="$lon" -v lat="$lat" -v e="$extent" 'BEGIN {
  half = 2501 / 111.19492664455873 / 2
  exit !(lon > half - 0.5 && lon < half + 0.5 && lat > -0.5 && lat < 0.5 && e > 1000 && e < 1002) }' \
  || fail "the last view is $lon $lat $extent"
echo "ok"
