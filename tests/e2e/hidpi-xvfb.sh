#!/usr/bin/env bash
# The real program on a 2560 x 1440 screen of its own, with no scale asked for: it comes up at
# twice its size, every program pixel a sharp 2 x 2 block (title, map, tooltip, dialog); the
# compass's menu button, clicked where it is drawn, slides the menu bar out in its picture at
# twice the size; a tooltip and the exit dialog are their own windows at twice their size, and
# a click on the dialog's Cancel lands on it. A desktop that makes the window larger gets a
# margin: the pixels stay whole and the clicks stay on what they hit.
# Usage: hidpi-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

if ! command -v Xvfb >/dev/null; then
  echo "skipped: no Xvfb"
  exit 77
fi
# A server of its own, on the first free display, so the screen size is this test's.
fdfile=$(mktemp)
Xvfb -displayfd 9 -screen 0 2560x1440x24 -nolisten tcp 9>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
number=$(head -n1 "$fdfile")
rm -f "$fdfile"
if [ -z "$number" ]; then
  kill "$xvfb" 2>/dev/null || true
  echo "FAIL: Xvfb did not start" >&2
  exit 1
fi
export ATLAS_TEST_DISPLAY=:$number
. "$root/tests/e2e/xvfb-common.sh"
trap 'cleanup; kill "$xvfb" 2>/dev/null || true' EXIT
unset ATLAS_SCALE # the program picks the scale from the screen
# Smoothing asked for by the desktop must not blur the enlarged pixels.
export SDL_RENDER_SCALE_QUALITY=linear
scale=2

fixture_data_set content map skin dataset
export XDG_CONFIG_HOME=$work/config

# Every pixel of the region of a shot is one of 2 x 2 blocks: sampling one pixel of each block
# and enlarging again gives the same picture. The region must start on a block.
whole_pixels() {
  convert "$work/$1.png" -crop "$2" +repage "$work/region.png"
  convert "$work/region.png" -sample 50% -sample 200% "$work/blocks.png"
  [ "$(compare -metric AE "$work/region.png" "$work/blocks.png" null: 2>&1 || true)" = 0 ]
}
# Waits until the region differs from shot `before` and then holds still; the shot it came to
# rest in becomes `before`.
changed() {
  wait_differ "$2" "$1" && wait_still "$2" && cp "$work/now.png" "$work/$1.png"
}
# The program's other visible windows, as "id WIDTH HEIGHT X Y" lines (the search also finds
# the root window, the size of the screen).
other_windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -vx "$wid"); do
    (
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$WIDTH $HEIGHT" = "$screen_w $screen_h" ] || echo "$w $WIDTH $HEIGHT $X $Y"
    )
  done
}
# Waits (up to 10 s) for another window of the program than `except`; prints its line.
wait_window() {
  local found
  for _ in $(seq 100); do
    found=$(other_windows | grep -v "^${1:-none} " | head -1 || true)
    [ -n "$found" ] && echo "$found" && return 0
    sleep 0.1
  done
  return 1
}
# Program coordinates of the client area to the screen's.
sx() { echo $((X + $1 * scale)); }
sy() { echo $((Y + $1 * scale)); }
click_at() { xdotool mousemove "$(sx "$1")" "$(sy "$2")" click 1; }

# No saved view: quick start opens no gazetteer over the map.
launch_atlas
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
echo "client area ${WIDTH}x$HEIGHT at $X,$Y on a ${screen_w}x$screen_h screen"
# The 634 x 455 client twice over, inside the 640 x 480 frame centred on the program's screen
# (the real one halved): a 3-pixel frame, a 19-pixel caption.
[ "$WIDTH" = $((634 * scale)) ] && [ "$HEIGHT" = $((455 * scale)) ] \
  || fail "client area ${WIDTH}x$HEIGHT, not $((634 * scale))x$((455 * scale))"
[ "$X" = $(((screen_w / scale - 640) / 2 * scale + 3 * scale)) ] \
  && [ "$Y" = $(((screen_h / scale - 480) / 2 * scale + 22 * scale)) ] \
  || fail "client area at $X,$Y, not centred"
client="${WIDTH}x$HEIGHT+$X+$Y"

# The title, in whole pixels.
for _ in $(seq 100); do
  shot title
  [ "$(colours title "$client")" -gt 16 ] && break
  sleep 0.1
done
[ "$(colours title "$client")" -gt 16 ] || fail "no title"
whole_pixels title "$client" || fail "the title's pixels are not 2 x 2 blocks"

# The map after a double click, in whole pixels.
sea='#72B2E5'
xdotool mousemove "$(sx 200)" "$(sy 200)" click --repeat 2 --delay 60 1
for _ in $(seq 150); do
  shot view
  [ "$(count_colour view "$client" "$sea")" -gt $((50000 * scale * scale)) ] && break
  sleep 0.1
done
[ "$(count_colour view "$client" "$sea")" -gt $((50000 * scale * scale)) ] || fail "no map drawn"
whole_pixels view "$client" || fail "the map's pixels are not 2 x 2 blocks"

# The compass's menu button, clicked where the skin puts it: the menu bar slides out beside the
# compass, its picture enlarged twice.
read -r compass_w compass_h < <(picture_size compass.skin)
read -r bar_w bar_h < <(picture_size menubar.skin)
margin=8
compass_x=$((634 - margin - compass_w)) compass_y=$((455 - margin - compass_h))
bar_x=$((compass_x - bar_w)) bar_y=$((compass_y + (compass_h - bar_h) / 2))
bar_region="$((bar_w * scale))x$((bar_h * scale))+$(sx $bar_x)+$(sy $bar_y)"
left_edge="$((4 * scale))x$((bar_h * scale))+$(sx $bar_x)+$(sy $bar_y)"
read -r mx my < <(centre_of $(button compass.skin menu))
click_at $((compass_x + mx)) $((compass_y + my))
changed view "$left_edge" || fail "the menu bar did not slide out"
convert "$data/graphics/menubar.bmp" -crop "${bar_w}x${bar_h}+0+0" +repage -scale $((100 * scale))% "$work/barface.png"
convert "$work/view.png" -crop "$bar_region" +repage "$work/bar.png"
barDiff=$(compare -metric AE "$work/bar.png" "$work/barface.png" null: 2>&1 || true)
[ "$barDiff" -lt $((bar_w * bar_h * scale * scale / 20)) ] \
  || fail "the menu bar is not its picture at twice the size ($barDiff pixels off)"

# Hovering over the bar's Gazetteer key shows its tooltip: a window of its own, twice its size,
# in whole pixels.
read -r gx gy < <(centre_of $(button menubar.skin gazetteer))
xdotool mousemove "$(sx $((bar_x + gx)))" "$(sy $((bar_y + gy)))"
sleep 0.05
xdotool mousemove $(($(sx $((bar_x + gx))) + 2)) "$(sy $((bar_y + gy)))"
read -r tip tip_w tip_h tip_x tip_y < <(wait_window) || fail "no tooltip over the Gazetteer key"
echo "tooltip ${tip_w}x$tip_h at $tip_x,$tip_y"
[ $((tip_w % scale)) = 0 ] && [ $((tip_h % scale)) = 0 ] && [ "$tip_h" -ge $((14 * scale)) ] \
  || fail "the tooltip is ${tip_w}x$tip_h, not a scaled-up one"
shot tip
tip_region="${tip_w}x$tip_h+$tip_x+$tip_y"
[ "$(count_colour tip "$tip_region" '#FFFFE1')" -gt $((tip_w * tip_h / 3)) ] || fail "no tooltip drawn in its window"
whole_pixels tip "$tip_region" || fail "the tooltip's pixels are not 2 x 2 blocks"

# Exit on the bar opens the exit dialog: a window of its own, twice its picture's size, centred
# on the client area, in whole pixels; its Cancel, clicked where its strip puts it, closes it.
read -r dialog_w dialog_h < <(picture_size exitbox.skin)
read -r xx xy < <(centre_of $(button menubar.skin exit))
click_at $((bar_x + xx)) $((bar_y + xy))
read -r dialog dw dh dx dy < <(wait_window "$tip") || fail "no exit dialog"
echo "exit dialog ${dw}x$dh at $dx,$dy"
[ "$dw" = $((dialog_w * scale)) ] && [ "$dh" = $((dialog_h * scale)) ] \
  || fail "the exit dialog is ${dw}x$dh, not $((dialog_w * scale))x$((dialog_h * scale))"
[ "$dx" = "$(sx $(((634 - dialog_w) / 2)))" ] && [ "$dy" = "$(sy $(((455 - dialog_h) / 2)))" ] \
  || fail "the exit dialog is at $dx,$dy, not centred on the client area"
dialog_region="${dw}x$dh+$dx+$dy"
# Its face may still be on its way.
wait_still "$dialog_region" || fail "the exit dialog never came to rest"
cp "$work/now.png" "$work/dialog.png"
[ "$(colours dialog "$dialog_region")" -gt 8 ] || fail "the exit dialog is not drawn"
whole_pixels dialog "$dialog_region" || fail "the exit dialog's pixels are not 2 x 2 blocks"
read -r strip_x strip_y < <(sed -n 's/.*kButtonsAt { *\([0-9]*\), *\([0-9]*\) *}.*/\1 \2/p' "$root/src/dialogs/CExitDialog.h")
read -r cx cy < <(centre_of $(button btn-exitbox.skin '"Cancel"'))
xdotool mousemove $((dx + (strip_x + cx) * scale)) $((dy + (strip_y + cy) * scale)) click 1
for _ in $(seq 100); do
  other_windows | grep -q "^$dialog " || break
  sleep 0.1
done
other_windows | grep -q "^$dialog " && fail "Cancel did not close the exit dialog"
kill -0 "$pid" 2>/dev/null || fail "Cancel ended the program"
# A desktop that makes the window larger: the picture stays at its place in whole pixels, with
# a margin beside it, and the menu button still lands on it (the bar slides back in).
xdotool mousemove "$(sx 100)" "$(sy 100)"
xdotool windowsize "$wid" $((WIDTH + 240)) $((HEIGHT + 120))
margin_region="240x120+$((X + WIDTH))+$((Y + HEIGHT))"
for _ in $(seq 100); do
  shot grown
  [ "$(colours grown "$margin_region")" = 1 ] && whole_pixels grown "$client" && break
  sleep 0.1
done
[ "$(colours grown "$margin_region")" = 1 ] || fail "no plain margin beside the picture in the larger window"
whole_pixels grown "$client" || fail "the larger window's pixels are not 2 x 2 blocks"
cp "$work/grown.png" "$work/view.png"
click_at $((compass_x + mx)) $((compass_y + my))
changed view "$left_edge" || fail "the menu button missed after the window grew"
convert "$work/view.png" -crop "$bar_region" +repage "$work/bar.png"
barDiff=$(compare -metric AE "$work/bar.png" "$work/barface.png" null: 2>&1 || true)
[ "$barDiff" -gt $((bar_w * bar_h * scale * scale / 4)) ] || fail "the menu bar did not slide back in"
[ "$(colours view "$margin_region")" = 1 ] && whole_pixels view "$client" \
  || fail "the picture was stretched over the larger window"

echo "ok"
