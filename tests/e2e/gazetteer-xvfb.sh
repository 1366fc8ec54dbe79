#!/usr/bin/env bash
# The real program under X, worked with real mouse and keys: the menu bar's Gazetteer opens the
# place finder, the first letters of a place typed into its name box land the list on it, GoTo
# goes there, and after Exit the settings hold a view centred on that place; then, in a second
# run, the same through the free-text search the gazetteer's Search switches to. The places and
# their coordinates come from the content database; what to click from the skin and from where
# the dialog classes place their controls.
# Without DATA-SET the places are the fixtures' (a data set of them built here); with it, the
# built data set's world with all its features, as a user first meets the dialog: "canbe" and,
# among the results of the search for "new york", New York City.
# Usage: gazetteer-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT [DATA-SET]
set -euo pipefail
atlas=$1 builder=$2 root=$3 built=${4:-}

. "$root/tests/e2e/xvfb-common.sh"

# The kind of feature, the letters typed, the words searched for and the sort key the chosen
# result begins with.
if [ -n "$built" ]; then
  if [ ! -f "$built/orb.ini" ] || [ ! -f "$built/gazette/content.db" ]; then
    echo "skipped: no data set built in $built"
    exit 77
  fi
  data=$built
  feature=F0 typed=canbe words="new york" wanted=newyork
else
  # A city (its row goes to the map, not to a multimedia floater) of the world's list of cities
  # of 100,000 to 1 million.
  fixture_data_set content map skin dataset
  feature=C2 typed=lyo words="zurich switzerland" wanted=zurich
fi
export XDG_CONFIG_HOME=$work/config
user=$XDG_CONFIG_HOME/kestrel-atlas/orb.ini
db() { "$builder" db "$data/gazette/content.db" "$@" 2>/dev/null; }

# The place: the first row whose sort key begins with the typed letters; not the list's first
# row, and far from the view the program opens on (0, 0).
choice=$(awk -F'\t' -v f="$feature" '$1 == f { print NR - 1; exit }' "$data/gazette/feature.lst")
[ -n "$choice" ] || fail "no feature $feature in the feature list"
read -r row place lon0 lat0 < <(db rows "W0$feature" --count 1000000 \
  | awk -F'\t' -v t="$typed" 'index($5, t) == 1 { print $1, $5, $7, $8; exit }') || true
[ -n "${place:-}" ] || fail "the content database holds no place beginning \"$typed\""
[ "$row" -gt 0 ] || fail "\"$typed\" lands on the list's first row"
echo "typing \"$typed\" in W0$feature should land on row $row, $place at $lon0 $lat0"

. "$root/tests/e2e/atlas-session.sh"

# The menu bar's Gazetteer item opens the dialog (`gazetteer`, its origin G_X G_Y) on the first
# kind of feature, all of them, with the keys going to the name box; for another kind a click
# opens the feature box's list, Down steps to it, Enter takes it, and a click in the name box
# (placed where the dialog class moves it) gives the keys back to it.
open_gazetteer() {
  open_bar
  read -r gx gy < <(centre_of $(button menubar.skin gazetteer))
  click_at $((bar_x + gx)) $((bar_y + gy))
  gazetteer=$(wait_dialog) || fail "Gazetteer opened no dialog"
  eval "$(xdotool getwindowgeometry --shell "$gazetteer" | sed 's/^/G_/')"
  [ "$choice" -gt 0 ] || return 0
  local fx fy fw nx ny nw nh
  read -r fx fy fw _ < <(after gazetteer/CGazetteerDialog.cpp "m_featureBox.MoveWindow(")
  [ -n "${fw:-}" ] || fail "the feature box's place is not in the dialog class"
  click_at $((G_X + fx + fw / 2)) $((G_Y + fy + 8))
  for _ in $(seq "$choice"); do xdotool windowfocus --sync "$gazetteer" key Down; done
  xdotool windowfocus --sync "$gazetteer" key Return
  read -r nx ny nw nh _ < <(after gazetteer/CGazetteerDialog.cpp "m_nameEdit.MoveWindow(")
  [ -n "${nh:-}" ] || fail "the name box's place is not in the dialog class"
  click_at $((G_X + nx + nw / 2)) $((G_Y + ny + nh / 2))
}

# Exit through the menu bar and the exit dialog; the settings keep the last view, which must
# lie within 20 km of PLACE LON LAT (the haversine distance on the mean earth radius).
exit_near() {
  bar_out || open_bar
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

# The gazetteer: the first letters, and GoTo, which closes the dialog: over the fixtures Enter
# (GoTo is the default button), over the built data set the button itself.
start_atlas
open_gazetteer
xdotool windowfocus --sync "$gazetteer" type --delay 80 "$typed"
if [ -n "$built" ]; then
  read -r sx sy _ < <(after gazetteer/CGazetteerDialog.cpp "kActionStripAt")
  read -r px py < <(item_centre gazetteer/CGazetteerDialog.cpp "{ kGoTo, {" $((G_X + sx)) $((G_Y + sy)))
  click_at "$px" "$py"
else
  xdotool windowfocus --sync "$gazetteer" key Return
fi
wait_no_dialog || fail "GoTo did not close the gazetteer"
exit_near "$place" "$lon0" "$lat0"

# The search, in a new run that starts there: Search switches to it; two words typed into its
# word box, its Search button, the wanted place taken in the result list (a click on its first
# row, Down to it) and GoTo.
# The expected row: among the database's own answers to the query language form of the words
# (the search's first line is their number), the first whose sort key begins as wanted.
query=$(tr ' ' '\n' <<<"$words" | awk '{ printf "%s* {{ \"%s\"", (NR > 1 ? " and " : ""), $0 }')
pick=0 place=
while IFS=$'\t' read -r record _; do
  read -r found key lon0 lat0 < <(db rows "W0$feature" --from "$record" --count 1 | awk -F'\t' '{ print $1, $5, $7, $8 }')
  [[ $key == "$wanted"* ]] && place=$key && break
  pick=$((pick + 1))
done < <(db search "W0$feature" "$query" | tail -n +2)
[ -n "$place" ] || fail "the content database finds no \"$wanted\" for \"$words\""
echo "searching \"$words\" should find row $found, result $pick, $place at $lon0 $lat0"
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
click_at $((G_X + (l + r) / 2)) $((G_Y + t + 4))
for _ in $(seq "$pick"); do xdotool windowfocus --sync "$search" key Down; done
read -r sx sy _ < <(after gazetteer/CSearchDialog.cpp "m_actionStrip.Create(kStripStyle, At(")
read -r px py < <(item_centre gazetteer/CSearchDialog.cpp "{ kGoTo, {" $((G_X + sx)) $((G_Y + sy)))
click_at "$px" "$py"
wait_no_dialog || fail "GoTo did not close the search"
exit_near "$place" "$lon0" "$lat0"
echo "ok"
