#!/usr/bin/env bash
# The User Guide opened as a user opens it: the real program under X, the compass's help
# button and the help box's User Guide button clicked with the real mouse where the skin puts
# them, and the desktop's opener (a stand-in xdg-open on PATH that writes down its arguments)
# given the data set's guide page.
# Usage: guide-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

fixture_data_set content map skin dataset guide
[ -f "$data/atlas.html" ] || fail "the data set has no guide"

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" > "$work/opened.new" && mv "$work/opened.new" "$work/opened"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=0\n' >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"

start_past_title
read -r compass_w compass_h < <(picture_size compass.skin)
read -r _ help_h < <(picture_size helpbox.skin)
margin=8 # the compass keeps this far from the client's right and bottom edges
compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
help_region="${compass_w}x${help_h}+$compass_x+$((compass_y - help_h))"

shot before
read -r hx hy < <(centre_of $(button compass.skin help))
xdotool mousemove $((compass_x + hx)) $((compass_y + hy)) click 1
wait_differ "$help_region" before || fail "no help box above the compass"
wait_still "$help_region" || fail "the help box does not settle"

read -r gx gy < <(centre_of $(button helpbox.skin guide))
xdotool mousemove $((compass_x + gx)) $((compass_y - help_h + gy)) click 1
for _ in $(seq 100); do
  [ -f "$work/opened" ] && break
  sleep 0.1
done
[ -f "$work/opened" ] || fail "the opener was not started"
expected=$(printf '1\n%s' "$(cd "$data" && pwd)/atlas.html")
[ "$(cat "$work/opened")" = "$expected" ] || fail "the opener was given: $(cat "$work/opened")"
kill -0 "$pid" || fail "the atlas ended"
echo "ok"
