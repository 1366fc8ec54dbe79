#!/usr/bin/env bash
# The guided tour under X with real input: the compass's Help button opens the help box, its
# Guided Tour row starts the tour program, and the atlas's map follows the tour's first stop
# and, after Enter in the tour's window, its second; Esc ends the tour. The stops come from the
# data set's tour.txt; the view is what the atlas answers a client of its module message.
# Usage: tour-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT ATLAS-VIEW
set -euo pipefail
atlas=$1 builder=$2 root=$3 view_of=$4

. "$root/tests/e2e/xvfb-common.sh"

fixture_data_set content map skin dataset

# The first two stops: longitude, latitude, extent.
mapfile -t stops < <(awk -F'\t' '!/^#/ && NF >= 5 { print $1, $2, $3 }' "$data/gazette/tour.txt" | head -2)
[ "${#stops[@]}" -eq 2 ] || fail "the data set's tour has fewer than two stops"
echo "stops: ${stops[0]} | ${stops[1]}"

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Waits (up to 20 s) until the atlas's view is the stop's: the centre within 0.01 degree, the
# extent within 1 %.
wait_view() {
  read -r lon lat extent <<<"$1"
  for _ in $(seq 200); do
    if now=$("$view_of" 2>/dev/null) && awk -v n="$now" -v lon="$lon" -v lat="$lat" -v e="$extent" '
      BEGIN { split(n, v, " "); d = v[1] - lon; if (d < 0) d = -d; f = v[2] - lat; if (f < 0) f = -f
              r = v[3] / e; exit !(d < 0.01 && f < 0.01 && r > 0.99 && r < 1.01) }'; then
      echo "view $now"
      return 0
    fi
    sleep 0.1
  done
  echo "last view: ${now:-none}" >&2
  return 1
}

launch_atlas
dismiss_title
"$view_of" >/dev/null || fail "the atlas does not answer its module message"

# Help on the compass, then the help box's Guided Tour row just above it.
read -r compass_w compass_h < <(picture_size compass.skin)
read -r _ help_h < <(picture_size helpbox.skin)
margin=8
compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
read -r hx hy < <(centre_of $(button compass.skin help))
shot before
xdotool mousemove $((compass_x + hx)) $((compass_y + hy)) click 1
box="${compass_w}x${help_h}+${compass_x}+$((compass_y - help_h))"
wait_differ "$box" before || fail "no help box above the compass"
read -r tx ty < <(centre_of $(button helpbox.skin tour))
xdotool mousemove $((compass_x + tx)) $((compass_y - help_h + ty)) click 1

tour=$(timeout 20 xdotool search --sync --name '^Guided Tour$' | head -1)
[ -n "$tour" ] || fail "Guided Tour started no tour window"
wait_view "${stops[0]}" || fail "the map did not fly to the first stop"
shot first

xdotool windowfocus --sync "$tour" key Return
wait_view "${stops[1]}" || fail "Enter in the tour did not fly the map to the second stop"
shot second
[ "$(differ first second "$client")" != 0 ] || fail "the screen did not change between the stops"

xdotool windowfocus --sync "$tour" key Escape
for _ in $(seq 100); do
  xdotool search --name '^Guided Tour$' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --name '^Guided Tour$' >/dev/null 2>&1 || fail "Esc did not end the tour"
kill -0 "$pid" || fail "the atlas ended with the tour"
echo "ok"
