#!/usr/bin/env bash
# The suitcase with real mouse input: the Journeys module is dragged out of the suitcase onto the
# menu bar, where its button appears; one of its journeys flies the map along the route and ends
# with the arrival's material in a floater; the settings then keep the module unpacked and the
# view where the material's place is, and the next start finds its button on the menu bar again.
# Usage: suitcase-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT MODULES-FOLDER
set -euo pipefail
atlas=$1 builder=$2 root=$3 modules=$4

. "$root/tests/e2e/xvfb-common.sh"

fixture_data_set content map skin dataset
# The modules and their pictures, as the build lays them into the data set.
cp -r "$modules" "$data/modules"

# The journey flown: the last of the drop-down. The fixture world has no Tokyo, so its Paris
# article stands for the arrival's material.
journey=4
read -r code place_lon place_lat < <(awk -F'\t' '$10 == "Paris" && $2 != "" { split($2, c, ","); print c[1], $6, $7; exit }' \
  "$work/build/content/places.tsv")
[ -n "${code:-}" ] || fail "no material of Paris in the fixture"
sed -i "/^MenuCount=4/a Place$journey=$code\r" "$data/orb.ini"
echo "journey $journey opens marker $code at its end"

export XDG_CONFIG_HOME=$work/config
user=$XDG_CONFIG_HOME/kestrel-atlas/orb.ini

# The modules' pictures, from their skin descriptions.
module_size() { awk '$1 == "picture" { print $3, $4; exit }' "$root/modules/$1/res/pictures/$2"; }
module_button() { awk -v n="$3" '$1 == "button" && index($0, n) { print $2, $3, $4, $5; exit }' \
  "$root/modules/$1/res/pictures/$2"; }
read -r jw jh < <(module_size journeys journeys.skin)
read -r dw _ < <(module_size distances distances.skin)
read -r cw ch < <(module_size journeys journeys-case.skin)
read -r compass_w compass_h < <(picture_size compass.skin)
read -r bar_w bar_h < <(picture_size menubar.skin)
read -r case_w case_h < <(picture_size suitcase.skin)
margin=8
# Suitcase buttons go in before the menu bar's zero-width Insert item; the packed pictures are
# laid out from this corner of the suitcase.
read -r insert_x _ < <(awk '/kInsert, \{/ { gsub(/[^0-9 ]/, " "); print $1, $2; exit }' "$root/src/map/CMapLayer.cpp")
case_left=32 case_top=64

wait_map() {
  dismiss_title
  for _ in $(seq 100); do
    shot view
    [ "$(count_colour view "$client" '#72B2E5')" -gt 20000 ] && return 0
    sleep 0.1
  done
  fail "no map drawn"
}
start_atlas() {
  launch_atlas
  compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
  bar_y=$((compass_y + (compass_h - bar_h) / 2))
  wait_map
}
# Waits (up to 10 s) until the region differs from shot `before`.
changed() {
  for _ in $(seq 100); do
    shot now
    [ "$(differ now "$1" "$2")" != 0 ] && return 0
    sleep 0.1
  done
  return 1
}
# Slides the menu bar of width $1 out with the compass's Menu button.
open_bar() {
  read -r mx my < <(centre_of $(button compass.skin menu))
  shot before
  xdotool mousemove $((compass_x + mx)) $((compass_y + my)) click 1
  changed before "4x${bar_h}+$((compass_x - $1))+$bar_y" || fail "the menu bar did not slide out"
  sleep 0.5 # the slide's last steps
}
# Whether the Journeys button's normal face is on the screen at x $1 (pixels that differ, few).
journeys_button_at() {
  shot now
  convert "$data/modules/journeys/menubtn.bmp" -crop "${jw}x${jh}+0+0" +repage "$work/face.png"
  convert "$work/now.png" -crop "${jw}x${jh}+$1+$bar_y" +repage "$work/here.png"
  local d
  d=$(compare -metric AE "$work/here.png" "$work/face.png" null: 2>&1 || true)
  [ "$d" -lt $((jw * jh / 20)) ]
}
end_atlas() {
  kill -TERM "$pid"
  wait "$pid" || fail "the program ended with status $?"
  pid=
}
key() { awk -F= -v s="[$1]" -v k="$2" '$0 == s || $0 == s "\r" { in_s = 1; next } /^\[/ { in_s = 0 }
  in_s && $1 == k { sub(/\r$/, "", $2); print $2; exit }' "$user"; }

# ---- first run: unpack Journeys, fly a journey ------------------------------------------------
start_atlas
open_bar $((bar_w + dw))
bar_x=$((compass_x - bar_w - dw))
read -r sx sy < <(centre_of $(button menubar.skin suitcase))
shot before
xdotool mousemove $((bar_x + sx)) $((bar_y + sy)) click 1
# The suitcase lies with its bottom-right corner on the menu bar's top-right corner.
case_x=$((compass_x - case_w)) case_y=$((bar_y - case_h))
changed before "${cw}x${ch}+$((case_x + case_left))+$((case_y + case_top))" || fail "no suitcase"
from_x=$((case_x + case_left + cw / 2)) from_y=$((case_y + case_top + ch / 2))
to_x=$((bar_x + bar_w / 2 + 60)) to_y=$((bar_y + bar_h / 2))
xdotool mousemove "$from_x" "$from_y" mousedown 1
xdotool mousemove $(((from_x + to_x) / 2)) $(((from_y + to_y) / 2))
xdotool mousemove "$to_x" "$to_y" mouseup 1
# An unpacked module's button joins the others at the end; at start-up they come in the
# suitcase's order.
bar_x=$((compass_x - bar_w - dw - jw)) button_x=$((compass_x - bar_w - dw - jw + insert_x + dw))
for _ in $(seq 50); do journeys_button_at "$button_x" && break; sleep 0.1; done
journeys_button_at "$button_x" || fail "no Journeys button on the menu bar after the drag"
echo "Journeys unpacked onto the menu bar"
xdotool key Escape
sleep 0.3

# Its drop-down rises from the button; the journey's entry starts the flight.
read -r el et er eb < <(module_button journeys journeys-menu.skin "London to Tokyo")
read -r _ _ _ drop_h < <(awk '$1 == "picture" { print $1, $2, $3, $4; exit }' "$root/modules/journeys/res/pictures/journeys-menu.skin")
shot before
xdotool mousemove $((button_x + jw / 2)) $((bar_y + bar_h / 2)) click 1
entry_x=$((button_x + (el + er) / 2)) entry_y=$((bar_y - drop_h + (et + eb) / 2))
changed before "$((er - el))x$((eb - et))+$((button_x + el))+$((bar_y - drop_h + et))" \
  || fail "no drop-down of journeys"
shot before
xdotool mousemove "$entry_x" "$entry_y" click 1
changed before "200x200+$((X + 220))+$((Y + 100))" || fail "the map did not move"
textBack='#232C52'
for _ in $(seq 300); do
  shot now
  [ "$(count_colour now "$client" "$textBack")" -gt 20000 ] && break
  sleep 0.1
done
[ "$(count_colour now "$client" "$textBack")" -gt 20000 ] || fail "no floater at the journey's end"
echo "the journey ended with a floater open"
end_atlas

[ "$(key Journeys Status)" = Unpacked ] || fail "Journeys was saved as \"$(key Journeys Status)\""
lon=$(key Position Longitude) lat=$(key Position Latitude)
# Opening the material shows its place.
awk -v a="$lon" -v b="$lat" -v c="$place_lon" -v d="$place_lat" 'BEGIN {
  exit !(a != "" && (a - c) ^ 2 + (b - d) ^ 2 < 0.01) }' \
  || fail "the last view $lon $lat is not the material's place $place_lon $place_lat"
echo "saved: Journeys unpacked, the view at $lon $lat"

# ---- second run: the button is there ----------------------------------------------------------
start_atlas
open_bar $((bar_w + dw + jw))
journeys_button_at $((bar_x + insert_x)) || fail "no Journeys button after the restart"
echo "Journeys still on the menu bar after the restart"
end_atlas
echo "ok"
