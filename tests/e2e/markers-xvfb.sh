#!/usr/bin/env bash
# The real program under X with real mouse input over a place's multimedia marker: the marker
# is found where the map engine draws it (the data builder lists the objects of the same view),
# hovering shows its tooltip, a click opens the text floater and its page-down key turns the
# page, Print sends the open article to the default printer, a PDF queue or file, whose text
# pdftotext reads back; then, in a second run, a picture marker opens the picture floater with
# its picture decoded, and a click on the picture enlarges it.
# Usage: markers-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

fixture_data_set content map skin dataset

# The program starts on a saved view over northern Italy; the default printer is the test's
# CUPS PDF queue when there is one, else a PDF file.
lon=10 lat=45 extent=2501
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$lon" "$lat" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"
use_test_printer

# A text marker of that view, from the objects the map engine draws there.
"$builder" map "$data/map/world.map" render --center "$lon,$lat" --extent "$extent" --size 634x455 \
  --symbols "$data/graphics/gazpins.bmp" --out "$work/view.bmp" --objects "$work/objects.tsv" >/dev/null
read -r code mx my < <(awk -F'\t' 'tolower($1) ~ /^map pin/ && $2 % 100 == 8 && $2 >= 100 {
  print $2, int(($3 + $5) / 2), int(($4 + $6) / 2); exit }' "$work/objects.tsv")
[ -n "${code:-}" ] || fail "no text marker in the view"
db() { "$builder" db "$data/gazette/content.db" "$@" 2>/dev/null; }
row=$(db find W0F0 "\"<PLACE_ID>\" {{ \"$code\"" | head -1)
[ -n "$row" ] || fail "no row for marker $code"
# The article lives in the view the row's last place key names; its opening words, marks removed.
view=$(db rows W0F0 --from "$row" --count 1 --fields 0 | cut -f2 | awk -F' [|] ' '{ print $NF }')
article=$(db rows "$view" --count 10000 --fields 4,10 | awk -F'\t' -v c="$code" '$2 == c { print $3; exit }' \
  | sed 's/{\\[a-z]*//g; s/}//g' | awk '{ print $2, $3, $4, $5 }')
[ -n "$article" ] || fail "no article of $code in view $view"
echo "text marker $code at $mx,$my; its article in $view begins \"$article\""

# The title gives way to a double click far from the marker.
start_on_saved_view

# Hovering over the marker shows a tooltip in the tooltip colour beside the cursor.
tip='#FFFFE1'
near="200x60+$((X + mx - 40))+$((Y + my))"
[ "$(count_colour now "$near" "$tip")" -eq 0 ] || fail "a tooltip before the hover"
xdotool mousemove $((X + mx)) $((Y + my))
sleep 0.05
xdotool mousemove $((X + mx + 1)) $((Y + my))
wait_colour "$near" "$tip" 60 || fail "no tooltip over the marker"
tipPixels=$(count_colour now "$near" "$tip")
# "Text": a short tip, far narrower than the region.
[ "$tipPixels" -lt 3000 ] || fail "the tooltip is $tipPixels pixels, too wide for its text"

# A click opens the text floater: its text view's back colour fills a 336 x 88 area.
textBack='#232C52'
xdotool click 1
wait_colour "$client" "$textBack" 20000 || fail "no text floater after the click"
wait_still "$client" || fail "the screen never settled after the click"
# The face is found on the screen by its icon, at the place the skin gives it on the face.
read -r face_w face_h < <(picture_size mmtext.skin)
read -r il it ir ib < <(awk '$1 == "icon" { print $2, $3, $4, $5; exit }' "$skin/mmtext.skin")
convert "$data/graphics/mmtext.bmp" -crop "$((ir - il))x$((ib - it))+$il+$it" +repage "$work/icon.png"
read -r fx fy < <(find_picture now "$work/icon.png" "$client") || fail "the text floater's face is not on the screen"
ox=$((X + fx - il)) oy=$((Y + fy - it))
echo "text floater at $((ox - X)),$((oy - Y)) (face ${face_w}x${face_h})"
# The title line, between the labels' row and the text, holds the place's title.
read -r wl wt wr wb < <(awk '$1 == "well" { print $2, $3, $4, $5; exit }' "$skin/mmtext.skin")
labels_bottom=$(awk '$1 == "text" { print $5; exit }' "$skin/mmtext.skin")
title="$((wr - wl))x$((wt - labels_bottom))+$((ox + wl))+$((oy + labels_bottom))"
[ "$(colours now "$title")" -gt 8 ] || fail "the text floater shows no title"
# Its page-down key, found by its picture, turns the page: the text changes, the title stays.
well="$((wr - wl))x$((wb - wt))+$((ox + wl))+$((oy + wt))"
convert "$data/graphics/buttons/pgdn.bmp" -crop 34x16+0+0 +repage "$work/pgdn.png"
read -r kx ky < <(find_picture now "$work/pgdn.png" "${face_w}x${face_h}+$ox+$oy") \
  || fail "no page-down key on the text floater"
cp "$work/now.png" "$work/page1.png"
xdotool mousemove $((ox + kx + 17)) $((oy + ky + 8)) click 1
for _ in $(seq 100); do
  shot now
  [ "$(differ now page1 "$well")" != 0 ] && break
  sleep 0.1
done
[ "$(differ now page1 "$well")" != 0 ] || fail "page down left the text as it was"
[ "$(differ now page1 "$title")" = 0 ] || fail "page down changed the title"

# Print, from the menu bar beside the compass; the page holds the article and the notice line.
notice=$(awk '$1 == "12013" { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; exit }' "$root/res/atlas.rc")
[ -n "$notice" ] || fail "no notice line in the resources"
print_from_menu_bar
wait_printed "$article" || fail "no printed page holds the article (\"$article\")"
case "$(printed "$found")" in *"$notice"*) ;; *) fail "the printed page lacks \"$notice\"" ;; esac
echo "printed: $(printed "$found" | cut -c1-160)"

# A second run: a picture marker. Its record's picture is a real FIF file,
# coded from a sample the tree keeps, so what the floater shows can be checked against the
# builder's own decode of it at the picture box's sizes.
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
read -r pcode < <(awk -F'\t' 'tolower($1) ~ /^map pin/ && $2 % 100 == 4 && $2 >= 100 { print $2; exit }' \
  "$work/objects.tsv") || true
[ -n "${pcode:-}" ] || fail "no picture marker in the view"
prow=$(db find W0F0 "\"<PLACE_ID>\" {{ \"$pcode\"" | head -1)
pview=$(db rows W0F0 --from "$prow" --count 1 --fields 0 | cut -f2 | awk -F' [|] ' '{ print $NF }')
pname=$(db rows "$pview" --count 10000 --fields 4,7 | awk -F'\t' -v c="$pcode" '$2 == c { print $3; exit }')
[ -n "$pname" ] || fail "no picture of $pcode in view $pview"
picture=$data/pictures/$(echo "$pname" | tr '\\' /).fif
mkdir -p "$(dirname "$picture")"
read -r fif_w fif_h < <("$builder" fif encode "$root/bench/fif/samples/schagen1689-master.png" "$picture" \
  | sed -n 's/.*: \([0-9]*\)x\([0-9]*\), .*/\1 \2/p')
# The centre of the picture decoded for a box of W H: the decoder keeps its proportions, the
# longer side filling the box's. The screen shows it in the program's palette, dithered, hence
# the tolerance; the other size's decode is five times further off.
expected() {
  local w=$1 h=$2
  if [ "$fif_h" -lt "$fif_w" ]; then h=$((w * fif_h / fif_w)); else w=$((h * fif_w / fif_h)); fi
  "$builder" fif decode "$picture" --size "${w}x$h" --out "$work/decoded.bmp" >/dev/null
  convert "$work/decoded.bmp" -gravity center -crop 32x32+0+0 +repage "$work/$3.png"
}
wait_picture() {
  for _ in $(seq 10); do
    shot now
    find_picture now "$work/$1.png" "$client" 0.08 && return 0
    sleep 0.1
  done
  return 1
}
# Markers of nearby places cover each other at a wide view: the run starts on the picture's own
# place, close enough in that nothing else covers its marker.
read -r plon plat < <(db rows W0F0 --from "$prow" --count 1 --fields 5,6 | cut -f2,3)
for extent in 400 200 100 50 25; do
  "$builder" map "$data/map/world.map" render --center "$plon,$plat" --extent "$extent" --size 634x455 \
    --symbols "$data/graphics/gazpins.bmp" --out "$work/view.bmp" --objects "$work/objects.tsv" >/dev/null
  read -r pmx pmy < <(awk -F'\t' -v c="$pcode" '
    tolower($1) ~ /^map pin/ { n++; l[n] = $3; t[n] = $4; r[n] = $5; b[n] = $6; if ($2 == c) me = n }
    END {
      if (!me) exit
      for (i = 1; i <= n; i++)
        if (i != me && l[i] < r[me] && l[me] < r[i] && t[i] < b[me] && t[me] < b[i]) exit
      print int((l[me] + r[me]) / 2), int((t[me] + b[me]) / 2)
    }' "$work/objects.tsv") || true
  [ -n "${pmx:-}" ] && break
done
[ -n "${pmx:-}" ] || fail "picture marker $pcode is covered by other markers at every view"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$plon" "$plat" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"
echo "picture marker $pcode at $pmx,$pmy (extent $extent) shows $pname"
expected 350 222 normal
expected 382 378 enlarged
start_on_saved_view
xdotool mousemove $((X + pmx)) $((Y + pmy)) click 1
read -r nx ny < <(wait_picture normal) || fail "the picture floater does not show the picture"
echo "picture shown at $nx,$ny"
xdotool mousemove $((X + nx + 16)) $((Y + ny + 16)) click 1
read -r ex ey < <(wait_picture enlarged) || fail "a click on the picture did not enlarge it"
echo "enlarged picture shown at $ex,$ey"
echo "ok"
