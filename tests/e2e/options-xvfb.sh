#!/usr/bin/env bash
# The real program under X, worked with real mouse and keys: the options drop-down's Layers
# opens the layer dialog; with "Show at once" ticked a double click on the country borders
# hides them on the map at once; Save writes them to an ".aql" in a fresh folder through the
# file dialog, the name typed; in a new run Load reads the file back and Apply gives the same
# map as at saving. Then the same for the sea's colour through the colour dialog and an ".aqc".
# What to click comes from the skin, from where the dialog classes place their controls and
# from the map file's own class list.
# Usage: options-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"
. "$root/tests/e2e/atlas-session.sh"

fixture_data_set content map skin dataset
export XDG_CONFIG_HOME=$work/config
saved="$work/fresh folder"
mkdir -p "$saved" "$XDG_CONFIG_HOME/kestrel-atlas"
# The program starts on a saved view with the border of the fixture map's two countries (along
# 10° east, from the equator to 10° north) right of where the dialogs open; the quick start's
# gazetteer is closed with Esc.
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=2\nLatitude=2\nExtent=5000\n' \
  >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"
start_on_view() {
  start_atlas
  local gazetteer
  gazetteer=$(wait_dialog) || fail "quick start opened no gazetteer"
  xdotool windowfocus --sync "$gazetteer" key Escape
  wait_no_dialog || fail "Esc did not close the gazetteer"
}

# The borders' row when the dialog shows the Political layer: the classes of that layer in
# class order. The layer box lists "All Features" first, then the layers in order.
info=$("$builder" map "$data/map/world.map" info)
layer=$(awk '/^layers:/ { s = 1; next } /^classes:/ { s = 0 } s && /"Political"/ { print $1 }' <<<"$info")
[ -n "$layer" ] || fail "the map has no Political layer"
border_row=$(awk -v l="$layer" '/^classes:/ { s = 1; next } s && $0 ~ (" layer " l " ") {
  if ($2 == "Borders") { print n; exit } n++ }' <<<"$info")
[ -n "$border_row" ] || fail "the Political layer has no Borders class"
echo "Borders is row $border_row of layer $layer"
row_height=$(after controls/CPictureDialog.cpp "kMinimumRow =")

# The menu bar's Options item and its drop-down's item `name` (the drop-down opens upwards
# from the item's top-left corner) open a dialog: `dialog`, its origin D_X D_Y.
open_option() {
  open_bar
  local ol ot or ob dw dh ix iy
  read -r ol ot or ob < <(button menubar.skin gear)
  read -r dw dh < <(picture_size optnmenu.skin)
  shot view
  click_at $((bar_x + (ol + or) / 2)) $((bar_y + (ot + ob) / 2))
  settle view "${dw}x${dh}+$((bar_x + ol))+$((bar_y - dh))" || fail "no options drop-down"
  read -r ix iy < <(centre_of $(button optnmenu.skin "$1"))
  click_at $((bar_x + ol + ix)) $((bar_y - dh + iy))
  dialog=$(wait_dialog) || fail "$1 opened no dialog"
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D_/')"
}
# A point of the dialog from numbers in its class: the centre of the rectangle after `text`.
dialog_centre() {
  local l t r b
  read -r l t r b _ < <(after "$1" "$2")
  [ -n "${b:-}" ] || fail "no \"$2\" in $1"
  echo $((D_X + (l + r) / 2)) $((D_Y + (t + b) / 2))
}
live_switch() { read -r lx ly < <(dialog_centre dialogs/CFeatureListDialog.cpp "kLiveSwitchRect {"); click_at "$lx" "$ly"; }
# The dialog's picture button `name` (Save, Load, Apply) on its strip.
strip_button() {
  local sx sy bx by
  read -r sx sy _ < <(after dialogs/CFeatureListDialog.cpp "kStripAt {")
  read -r bx by < <(centre_of $(button "$1" "\"$2\""))
  click_at $((D_X + sx + bx)) $((D_Y + sy + by))
}
# The file dialog: ctrl+A and the typed text replace the name it offers; Enter takes it.
file_dialog() {
  local file
  for _ in $(seq 100); do
    file=$(dialogs | grep -vx "$dialog" | head -1)
    [ -n "$file" ] && break
    sleep 0.1
  done
  [ -n "$file" ] || fail "no file dialog"
  # The name box, by its place in the dialog's template, scaled to the dialog's window.
  local tw th nx ny nw nh typed
  read -r tw th _ < <(after controls/CPictureFileDialog.cpp "for (short v : { 0, 0,")
  read -r nx ny nw nh _ < <(grep "kNameBox, kEdit" "$root/src/controls/CPictureFileDialog.cpp" \
    | sed 's/.*WS_VISIBLE,//' | tr -c '0-9\n' ' ')
  [ -n "${nh:-}" ] || fail "the file dialog's name box is not in its template"
  eval "$(xdotool getwindowgeometry --shell "$file" | sed 's/^/F_/')"
  click_at $((F_X + (nx + nw / 2) * F_WIDTH / tw)) $((F_Y + (ny + nh / 2) * F_HEIGHT / th))
  for typed in "$@"; do
    xdotool windowfocus --sync "$file" key ctrl+a
    xdotool windowfocus --sync "$file" type --delay 40 "$typed"
    xdotool windowfocus --sync "$file" key Return
  done
  for _ in $(seq 100); do
    dialogs | grep -qx "$file" || return 0
    sleep 0.1
  done
  fail "the file dialog did not close"
}
close_dialog_with_apply() {
  strip_button "$1" Apply
  wait_no_dialog || fail "Apply did not close the dialog"
  xdotool mousemove 0 0
}
# The map above the panels and the options drop-down, and the part of it right of the dialog.
map_region() { echo "634x$((bar_y - 190 - Y))+$X+$Y"; }
beside_dialog() { echo "$((X + 634 - D_X - D_WIDTH))x$((bar_y - 190 - Y))+$((D_X + D_WIDTH))+$Y"; }
# Waits (up to 10 s) for the region to differ from shot `before`; or to equal shot `like`; or
# to hold still, kept as shot `name`.
differs() {
  for _ in $(seq 100); do
    shot now
    [ "$(differ now "$1" "$2")" != 0 ] && return 0
    sleep 0.1
  done
  return 1
}
equals() {
  for _ in $(seq 100); do
    shot now
    [ "$(differ now "$1" "$2")" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}
steady() {
  shot "$1"
  for _ in $(seq 100); do
    sleep 0.2
    shot now
    [ "$(differ now "$1" "$2")" = 0 ] && return 0
    cp "$work/now.png" "$work/$1.png"
  done
  return 1
}
stop_atlas() {
  kill -TERM "$pid"
  wait "$pid" || fail "the program ended with status $?"
  pid=
}
# The class list's row `n` (the dialog's own rectangle for its list).
row_point() {
  local l t
  read -r l t _ < <(after "$1" "kClassListRect {")
  echo $((D_X + l + 40)) $((D_Y + t + $2 * row_height + row_height / 2))
}

# ---- layers -------------------------------------------------------------------------------
start_on_view
open_option layers
for _ in $(seq $((layer + 1))); do xdotool windowfocus --sync "$dialog" key Down; done
live_switch
shot before
read -r rx ry < <(row_point dialogs/CLayersDialog.cpp "$border_row")
xdotool mousemove "$rx" "$ry" click --repeat 2 --delay 80 1
differs before "$(beside_dialog)" || fail "hiding the borders did not change the map at once"
strip_button btn-layers.skin Save
file_dialog "$saved" "borders"
[ -f "$saved/borders.aql" ] || fail "Save wrote no borders.aql"
grep -qx "[0-9]*, Hidden, // Borders" "$saved/borders.aql" || fail "the file does not hide the borders"
close_dialog_with_apply btn-layers.skin
steady hidden "$(map_region)" || fail "the map did not settle"
stop_atlas

start_on_view
steady plain "$(map_region)" || fail "the map did not settle"
[ "$(differ plain hidden "$(map_region)")" != 0 ] || fail "the new run starts without borders"
open_option layers
strip_button btn-layers.skin Load
file_dialog "$saved/borders.aql"
close_dialog_with_apply btn-layers.skin
equals hidden "$(map_region)" || fail "the loaded layers do not give the saved map"
stop_atlas

# ---- colours --------------------------------------------------------------------------------
start_on_view
open_option palette
read -r rx ry < <(row_point dialogs/CColoursDialog.cpp 0)
click_at "$rx" "$ry" # the Ocean
live_switch
read -r cl ct cr cb _ < <(after dialogs/CColoursDialog.cpp "kFullPaletteRect {")
shot before
click_at $((D_X + cl + (cr - cl) * 3 / 4)) $((D_Y + (ct + cb) / 2))
differs before "$(beside_dialog)" || fail "a new sea colour did not change the map at once"
strip_button btn-colours.skin Save
file_dialog "$saved" "sea"
[ -f "$saved/sea.aqc" ] || fail "Save wrote no sea.aqc"
sea=$(head -1 "$saved/sea.aqc")
echo "$sea" | grep -qx -- "-1, [0-9a-f]\{6\}, 000000, // Ocean" || fail "the sea's line is \"$sea\""
[[ $sea != "-1, e5b272,"* ]] || fail "the file keeps the old sea"
close_dialog_with_apply btn-colours.skin
steady recoloured "$(map_region)" || fail "the map did not settle"
stop_atlas

start_on_view
steady plain "$(map_region)" || fail "the map did not settle"
[ "$(differ plain recoloured "$(map_region)")" != 0 ] || fail "the new run starts with the new sea"
open_option palette
strip_button btn-colours.skin Load
file_dialog "$saved/sea.aqc"
close_dialog_with_apply btn-colours.skin
equals recoloured "$(map_region)" || fail "the loaded colours do not give the saved map"
stop_atlas
echo "ok"
