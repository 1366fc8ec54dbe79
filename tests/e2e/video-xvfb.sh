#!/usr/bin/env bash
# The real program under X with real mouse input over a place's video: a marker that offers a
# video is found where the map engine draws it (the data builder lists the objects of the same
# view), a click opens its pin menu and the menu's Video row the video floater; the first frame
# shows with the clip's caption over it, the play button starts the clip, and the position bar's
# knob moves along as it plays. The floater, its buttons and the menu's rows are found on the
# screen from the skin's own pictures.
# With ATLAS_VIDEO_CPU_SECONDS set it also prints the CPU the whole program takes while the clip
# plays, over that many seconds (bench/multimedia/video-cpu.sh).
# Usage: video-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

# The content fixture's places and clips over the country outlines the tests keep.
fixture_data_set content map skin media dataset

# The program starts on a saved view over Africa, where the continents' markers stand.
lon=15 lat=20 extent=15001
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$lon" "$lat" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"

# A marker with a video among its kinds (bit 2), from the objects the map engine draws there,
# with room for its pin menu above and to the right of it.
"$builder" map "$data/map/world.map" render --center "$lon,$lat" --extent "$extent" --size 634x455 \
  --symbols "$data/graphics/gazpins.bmp" --out "$work/view.bmp" --objects "$work/objects.tsv" >/dev/null
read -r code mx my < <(awk -F'\t' 'tolower($1) ~ /^map pin/ && $2 >= 100 && int(($2 % 100) / 2) % 2 == 1 {
  x = int(($3 + $5) / 2); y = int(($4 + $6) / 2)
  if ($3 >= 0 && x + 240 < 634 && y > 160 && y < 440) { print $2, x, y; exit } }' "$work/objects.tsv")
[ -n "${code:-}" ] || fail "no video marker in the view"
db() { "$builder" db "$data/gazette/content.db" "$@" 2>/dev/null; }
video=$((code / 100 * 100 + 2))
row=$(db find W0F0 "\"<PLACE_ID>\" {{ \"$video\"" | head -1)
[ -n "$row" ] && [ "$row" -ge 0 ] || fail "no video row for marker $code"
view=$(db rows W0F0 --from "$row" --count 1 --fields 0 | cut -f2 | awk -F' [|] ' '{ print $NF }')
read -r clip caption < <(db rows "$view" --count 10000 --fields 4,7,9 \
  | awk -F'\t' -v c="$video" '$2 == c { print $3, $4; exit }')
[ -n "${clip:-}" ] || fail "no clip of $video in view $view"
[ -s "$data/video/${clip//\\//}" ] || fail "the data set has no clip $clip"
echo "video marker $code at $mx,$my; its clip $clip in $view, \"$caption\""

# Where picture `patch` (a crop of a skin picture) lies in a region of a shot: "x y" relative
# to the region, and nothing when it is not there exactly.
find_picture() {
  convert "$work/$1.png" -crop "$2" +repage "$work/region.png"
  compare -metric AE -subimage-search "$work/region.png" "$3" null: 2>&1 \
    | awk '$1 == "0" && $2 == "@" { split($3, p, ","); print p[1], p[2] }'
}
# Waits (up to 10 s) until `patch` shows in the region.
wait_picture() {
  local at
  for _ in $(seq 50); do
    shot now
    at=$(find_picture now "$1" "$2")
    [ -n "$at" ] && { echo "$at"; return 0; }
    sleep 0.2
  done
  return 1
}

# The title gives way; quick start on the saved view opens the gazetteer, which Esc closes.
start_on_saved_view

# The marker's pin menu, and its Video row found by the row's picture.
convert "$data/graphics/pinmenu.bmp" -crop "119x19+0+$(button pinmenu.skin video | cut -d' ' -f2)" \
  +repage "$work/videorow.png"
xdotool mousemove $((X + mx)) $((Y + my)) click 1
menuX=$((mx - 2)) menuY=$((my > 180 ? my - 180 : 0))
read -r rx ry < <(wait_picture "240x200+$((X + menuX))+$((Y + menuY))" "$work/videorow.png") \
  || fail "no pin menu with a Video row"
xdotool mousemove $((X + menuX + rx + 60)) $((Y + menuY + ry + 9)) click 1

# The floater, found by the part of its face no control covers (around its kind's icon).
read -r il it ir ib < <(awk '$1 == "icon" { print $2, $3, $4, $5; exit }' "$root/res/skin/pictures/mmvideo.skin")
convert "$data/graphics/mmvideo.bmp" -crop "$((ir - il + 20))x$((ib - it))+$((il - 10))+$it" +repage "$work/face.png"
read -r fx fy < <(wait_picture "$client" "$work/face.png") || fail "no video floater after the menu's Video"
fx=$((X + fx - il + 10)) fy=$((Y + fy - it))
read -r wl wt wr wb < <(awk '$1 == "well" { print $2, $3, $4, $5; exit }' "$root/res/skin/pictures/mmvideo.skin")
read -r gl gt gr gb < <(awk '$1 == "groove" { print $2, $3, $4, $5; exit }' "$root/res/skin/pictures/mmvideo.skin")
box="$((wr - wl))x$((wb - wt))+$((fx + wl))+$((fy + wt))"
echo "video floater at $((fx - X)),$((fy - Y))"

# The first frame fills the box with the flight's colours, and the caption sits near its
# bottom: dark letters on their white ground.
band="$((wr - wl))x30+$((fx + wl))+$((fy + wb - 8 - 30))"
shot first
[ "$(colours first "$box")" -gt 30 ] || fail "no first frame in the video box"
white=$(count_colour first "$band" '#FFFFFF')
[ "$white" -gt 300 ] || fail "no caption over the first frame ($white white pixels)"

# Play, from the floater's play buttons (their picture's first button).
convert "$data/graphics/buttons/mmvideo.bmp" -crop "61x20+0+0" +repage "$work/buttons.png"
read -r bx by < <(find_picture first "250x262+$fx+$fy" "$work/buttons.png") || true
[ -n "${bx:-}" ] || fail "no play buttons on the floater"
read -r pl pt pr pb < <(button btn-mmvideo.skin play)
knobAt() { find_picture "$1" "$((gr - gl))x$((gb - gt))+$((fx + gl))+$((fy + gt))" "$data/graphics/buttons/mmslide.bmp" | cut -d' ' -f1; }
k0=$(knobAt first)
[ -n "$k0" ] || fail "no knob on the position bar"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
xdotool mousemove $((fx + bx + (pl + pr) / 2)) $((fy + by + (pt + pb) / 2)) click 1
c0=$(ticks) n0=$(date +%s%N)
# The knob moves on, and on again later; the caption gave way to the clip's frames.
k1= k2=
for _ in $(seq 100); do
  shot now
  k=$(knobAt now)
  if [ -n "$k" ] && [ "$k" -gt "$k0" ]; then
    if [ -z "$k1" ]; then k1=$k; elif [ "$k" -gt "$k1" ]; then k2=$k; break; fi
  fi
  sleep 0.1
done
[ -n "$k1" ] && [ -n "$k2" ] || fail "the position bar did not follow the playing clip (knob at $k0, ${k1:-?})"
white=$(count_colour now "$band" '#FFFFFF')
[ "$white" -lt 100 ] || fail "the caption stays over the playing clip ($white white pixels)"
echo "knob at $k0 before play, then $k1 and $k2"

# The CPU the program took from the click on play on, while the clip still plays.
if [ -n "${ATLAS_VIDEO_CPU_SECONDS:-}" ]; then
  sleep "$(awk -v s="$ATLAS_VIDEO_CPU_SECONDS" -v ns=$(($(date +%s%N) - n0)) 'BEGIN { r = s - ns / 1e9; print (r > 0 ? r : 0) }')"
  c1=$(ticks) n1=$(date +%s%N)
  shot cpu
  k3=$(knobAt cpu)
  [ -n "$k3" ] && [ "$k3" -gt "$k2" ] || fail "the clip ended before the CPU was measured"
  awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v ns=$((n1 - n0)) \
    'BEGIN { printf "cpu while playing: %.1f %% of one core over %.1f s\n", 100 * c / hz / (ns / 1e9), ns / 1e9 }'
fi
echo "ok"
