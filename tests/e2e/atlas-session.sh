# Sourced by the options and gazetteer end-to-end scripts after xvfb-common.sh, with `atlas`
# and `builder` set: starting the program on its map, the menu bar, the program's dialogs as X
# windows, and places read from the program's own sources.
# shellcheck shell=bash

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
  start_past_title
  compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
  bar_x=$((compass_x - bar_w)) bar_y=$((compass_y + (compass_h - bar_h) / 2))
  read -r fixed _ < <(button menubar.skin gazetteer)
  convert "$data/graphics/menubar.bmp" -crop "$((bar_w - fixed))x${bar_h}+$fixed+0" +repage "$work/barface.png"
}

# Whether the menu bar shows its face beside the compass (a few pixels may differ): the part
# from Gazetteer on, which add-on buttons spliced in before it leave where it is.
bar_out() {
  local barDiff
  shot bar
  convert "$work/bar.png" -crop "$((bar_w - fixed))x${bar_h}+$((bar_x + fixed))+$bar_y" +repage "$work/bar.png"
  barDiff=$(compare -metric AE "$work/bar.png" "$work/barface.png" null: 2>&1 || true)
  [[ $barDiff =~ ^[0-9]+$ ]] && [ "$barDiff" -lt $(((bar_w - fixed) * bar_h / 20)) ]
}
# The menu bar slides out beside the compass; its steps come as fast as the map under it is
# drawn, so it is out when its face shows whole.
open_bar() {
  read -r mx my < <(centre_of $(button compass.skin menu))
  click_at $((compass_x + mx)) $((compass_y + my))
  for _ in $(seq 100); do
    bar_out && return 0
    sleep 0.1
  done
  fail "the menu bar did not slide out"
}

