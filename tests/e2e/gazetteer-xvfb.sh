#!/usr/bin/env bash
# The real program under X, worked with real mouse and keys: the menu bar's Gazetteer opens the
# place finder, the first letters of a place typed into its name box land the list on it, Enter
# goes there, and after Exit the settings hold a view centred on that place; then, in a second
# run, the same through the free-text search the gazetteer's Search switches to. The places and
# their coordinates come from the content database the test builds; what to click from the skin
# and from where the dialog classes place their controls.
# Usage: gazetteer-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

# The content fixture's places over the country outlines the tests keep.
sources=$work/sources data=$work/data
mkdir -p "$sources/npm/world-atlas" "$sources/npm/world-countries"
cp -r "$root/tests/fixtures/content/." "$sources/"
cp "$root/tests/fixtures/map/world/countries-110m.json" "$sources/npm/world-atlas/"
cp "$root/tests/fixtures/map/world/countries.json" "$sources/npm/world-countries/"
cp "$root/tests/skin/fixtures/land.json" "$sources/npm/world-atlas/land-50m.json"
(cd "$root" && "$builder" build --sources "$sources" --out "$data" --work "$work/build" content map skin dataset >/dev/null 2>&1) \
  || fail "the data set could not be built"
export XDG_CONFIG_HOME=$work/config
user=$XDG_CONFIG_HOME/kestrel-atlas/orb.ini

# The place: a city (its row goes to the map, not to a multimedia floater) of the world's list of
# cities of 100,000 to 1 million, the first row whose sort key begins with the typed letters;
# not the list's first row, and far from the view the program opens on (0, 0).
feature=C2
choice=$(awk -F'\t' -v f="$feature" '$1 == f { print NR - 1; exit }' "$data/gazette/feature.lst")
[ -n "$choice" ] || fail "no feature $feature in the feature list"
typed=lyo
read -r row place lon0 lat0 < <("$builder" db "$data/gazette/content.db" rows "W0$feature" --count 100000 2>/dev/null \
  | awk -F'\t' -v t="$typed" 'index($5, t) == 1 { print $1, $5, $7, $8; exit }') || true
[ -n "${place:-}" ] || fail "the content database holds no place beginning \"$typed\""
[ "$row" -gt 0 ] || fail "\"$typed\" lands on the list's first row"
echo "typing \"$typed\" in W0$feature should land on row $row, $place at $lon0 $lat0"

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

# The menu bar's Gazetteer item opens the dialog (`gazetteer`, its origin G_X G_Y). It opens on
# the first kind of feature with its feature box focused: Down steps to the city list.
open_gazetteer() {
  open_bar
  read -r gx gy < <(centre_of $(button menubar.skin gazetteer))
  click_at $((bar_x + gx)) $((bar_y + gy))
  gazetteer=$(wait_dialog) || fail "Gazetteer opened no dialog"
  eval "$(xdotool getwindowgeometry --shell "$gazetteer" | sed 's/^/G_/')"
  for _ in $(seq "$choice"); do xdotool windowfocus --sync "$gazetteer" key Down; done
}

# Exit through the menu bar and the exit dialog; the settings keep the last view, which must
# lie within 20 km of PLACE LON LAT (the haversine distance on the mean earth radius).
exit_near() {
  shot view
  convert "$data/graphics/menubar.bmp" -crop "${bar_w}x${bar_h}+0+0" +repage "$work/barface.png"
  convert "$work/view.png" -crop "${bar_w}x${bar_h}+$bar_x+$bar_y" +repage "$work/bar.png"
  local barDiff
  barDiff=$(compare -metric AE "$work/bar.png" "$work/barface.png" null: 2>&1 || true)
  [ "$barDiff" -lt $((bar_w * bar_h / 20)) ] || open_bar
  read -r dialog_w dialog_h < <(picture_size exitbox.skin)
  read -r xx xy < <(centre_of $(button menubar.skin exit))
  shot view
  click_at $((bar_x + xx)) $((bar_y + xy))
  settle view "${dialog_w}x${dialog_h}+$((X + (634 - dialog_w) / 2))+$((Y + (455 - dialog_h) / 2))" \
    || fail "no exit dialog"
  read -r strip_x strip_y _ < <(after dialogs/CExitDialog.h "kButtonsAt")
  read -r bx by < <(centre_of $(button btn-exitbox.skin '"Exit"'))
  click_at $((X + (634 - dialog_w) / 2 + strip_x + bx)) $((Y + (455 - dialog_h) / 2 + strip_y + by))
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Exit did not end the program"
  wait "$pid" || fail "the program ended with status $?"
  pid=
  value() { awk -F= -v k="$1" '/^\[Position\]/ { s = 1; next } /^\[/ { s = 0 } s && $1 == k { print $2 }' "$user"; }
  local lon lat
  lon=$(value Longitude) lat=$(value Latitude)
  echo "last view: $lon $lat"
  awk -v a="$lon" -v b="$lat" -v c="$2" -v d="$3" -v p="$1" 'BEGIN {
    r = atan2(0, -1) / 180
    h = sin((d - b) * r / 2) ^ 2 + cos(b * r) * cos(d * r) * sin((c - a) * r / 2) ^ 2
    km = 2 * 6371.0088 * atan2(sqrt(h), sqrt(1 - h))
    printf "%.1f km from %s\n", km, p
    exit !(a != "" && km <= 20) }' || fail "the map went to $lon $lat, not to $1 ($2 $3)"
}

# The gazetteer: a click in the name box (placed where the dialog class moves it), the first
# letters, and Enter: the default button, GoTo, closes the dialog.
start_atlas
open_gazetteer
read -r nx ny nw nh _ < <(after gazetteer/CGazetteerDialog.cpp "m_nameEdit.MoveWindow(")
[ -n "${nh:-}" ] || fail "the name box's place is not in the dialog class"
click_at $((G_X + nx + nw / 2)) $((G_Y + ny + nh / 2))
xdotool windowfocus --sync "$gazetteer" type --delay 80 "$typed"
xdotool windowfocus --sync "$gazetteer" key Return
wait_no_dialog || fail "Enter did not close the gazetteer"
exit_near "$place" "$lon0" "$lat0"

# The search, in a new run that starts there: Search switches to it; two words typed into its
# word box, its Search button, and GoTo on the first result.
# The expected row: the database's own answer to the query language form of the two words.
words="zurich switzerland"
read -r found place lon0 lat0 < <("$builder" db "$data/gazette/content.db" search "W0$feature" \
  '* {{ "zurich" and * {{ "switzerland"' 2>/dev/null | awk -F'\t' 'NR == 2 { print $1 }' \
  | xargs -I{} "$builder" db "$data/gazette/content.db" rows "W0$feature" --from {} --count 1 2>/dev/null \
  | awk -F'\t' '{ print $1, $5, $7, $8 }') || true
[ -n "${place:-}" ] || fail "the content database finds no \"$words\""
echo "searching \"$words\" should find row $found, $place at $lon0 $lat0"
start_atlas
open_gazetteer
read -r sx sy _ < <(after gazetteer/CGazetteerDialog.cpp "kActionStripAt")
read -r px py < <(item_centre gazetteer/CGazetteerDialog.cpp "{ kSearch, {" $((G_X + sx)) $((G_Y + sy)))
click_at "$px" "$py"
for _ in $(seq 100); do
  search=$(dialogs | grep -vx "$gazetteer" | head -1)
  [ -n "$search" ] && break
  sleep 0.1
done
[ -n "$search" ] || fail "Search opened no search dialog"
eval "$(xdotool getwindowgeometry --shell "$search" | sed 's/^/G_/')"
read -r nx ny nw nh _ < <(after gazetteer/CSearchDialog.cpp "m_wordEdit.MoveWindow(")
click_at $((G_X + nx + nw / 2)) $((G_Y + ny + nh / 2))
xdotool windowfocus --sync "$search" type --delay 80 "$words"
read -r sx sy _ < <(after gazetteer/CSearchDialog.cpp "m_searchStrip.Create(kStripStyle, At(")
read -r px py < <(item_centre gazetteer/CSearchDialog.cpp "{ kSearch, {" $((G_X + sx)) $((G_Y + sy)))
read -r l t r b _ < <(after gazetteer/CSearchDialog.cpp "kPlaceListRect {")
results="$((r - l))x$((b - t))+$((G_X + l))+$((G_Y + t))"
shot before
click_at "$px" "$py"
settle before "$results" || fail "Search listed nothing"
read -r sx sy _ < <(after gazetteer/CSearchDialog.cpp "m_actionStrip.Create(kStripStyle, At(")
read -r px py < <(item_centre gazetteer/CSearchDialog.cpp "{ kGoTo, {" $((G_X + sx)) $((G_Y + sy)))
click_at "$px" "$py"
wait_no_dialog || fail "GoTo did not close the search"
exit_near "$place" "$lon0" "$lat0"
echo "ok"
