#!/usr/bin/env bash
# The real program under X with real mouse input: a country's marker, found where the map engine
# draws it, offers its material in the pin menu, whose Country Profile entry opens the profile
# floater with the country's flag; Print sends the profile to the default printer, a PDF queue
# or file, whose page holds the flag and the profile's text. The country is the one the data
# builder has a flag for; the marker, the pin menu's rows and the floater's boxes come from the
# map engine's objects, the skin and the program's own classes.
# Usage: profile-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

fixture_data_set content map skin dataset
db() { "$builder" db "$data/gazette/content.db" "$@" 2>/dev/null; }

# The picture stage needs imagery the fixtures lack; the flags it would draw from the fixture's
# own SVG files (its work list) are drawn here at the size of the profile's flag box.
flagBox=$(awk '/kFlagBox =/ { gsub(/[^0-9]+/, " "); print; exit }' "$root/src/multimedia/CMMFloatProfile.h")
read -r fl ft fr fb <<<"$flagBox"
[ -n "${fb:-}" ] || fail "no flag box in the profile floater's class"
read -r flag cc svg < <(awk -F'\t' 'NR > 1 { print $1, $2, $3; exit }' "$work/build/content/flags.tsv")
[ -n "${svg:-}" ] || fail "the content stage listed no flag"
mkdir -p "$data/pictures/flags"
rsvg-convert -w $((fr - fl)) -h $((fb - ft)) "$sources/$svg" -o "$work/flag.png" \
  && convert "$work/flag.png" -type Palette -compress none "BMP3:$data/pictures/$flag.bmp" \
  || fail "the flag could not be drawn"

# The country of that flag, and its place row's place number and position.
name=$(db rows W0CP --count 1000 --fields 2,11 | awk -F'\t' -v f="${flag#flags/}" '$3 == f { print $2; exit }')
[ -n "$name" ] || fail "no profile names the flag $flag"
read -r place lon lat < <(db rows W0F0 --count 100000 --fields 2,4,5,6,8 \
  | awk -F'\t' -v n="$name" '$2 == n && $6 == "CP" { print int($3 / 100), $4, $5; exit }') || true
[ -n "${lat:-}" ] || fail "no place row for $name"
echo "country $name (place $place) at $lon $lat, flag $flag"

# The first level whose view over the country draws its marker with a profile among its kinds.
# The view keeps within the poles, as the map window keeps it: its centre moves towards the
# equator until half its height (in degrees of 111.2 km) fits.
for extent in 2501 6001 15001 40001; do
  centre=$(awk -v lat="$lat" -v e="$extent" 'BEGIN { h = e * 455 / 634 / 2 / 111.2
    if (lat + h > 90) lat = 90 - h; if (lat - h < -90) lat = h - 90; printf "%.5f", lat }')
  "$builder" map "$data/map/world.map" render --center "$lon,$centre" --extent "$extent" --size 634x455 \
    --symbols "$data/graphics/gazpins.bmp" --out "$work/view.bmp" --objects "$work/objects.tsv" >/dev/null 2>&1
  read -r code mx my < <(awk -F'\t' -v p="$place" 'tolower($1) ~ /^map pin/ && int($2 / 100) == p \
    && int(($2 % 100) / 16) % 2 == 1 { print $2, int(($3 + $5) / 2), int(($4 + $6) / 2); exit }' \
    "$work/objects.tsv") || true
  [ -n "${code:-}" ] && break
done
[ -n "${code:-}" ] || fail "no profile marker of $name on any level"
kinds=$((code % 100))
echo "marker $code at $mx,$my of the view $extent km across"

# The pin menu lists the marker's kinds in the rows of its skin, its lower left at the click
# (moved left or down where it would leave the view).
bits() { case $1 in text) echo 8 ;; picture) echo 4 ;; video) echo 2 ;; audio) echo 1 ;;
  profile) echo 16 ;; pronounce) echo 32 ;; leaf) echo 64 ;; esac; }
entries=0 entry=
while read -r kind; do
  [ "$kind" = profile ] && entry=$entries
  [ $((kinds & $(bits "$kind"))) -ne 0 ] && entries=$((entries + 1))
done < <(awk '$1 == "button" && $6 == "row" { print $7 }' "$skin/pinmenu.skin")
read -r pin_w _ < <(picture_size pinmenu.skin)
row_h=$(awk '/kPinRowHeight =/ { gsub(/[^0-9]+/, ""); print; exit }' "$root/src/map/CWinGAtlasBox.h")
pin_h=$((row_h * entries + 3)) pin_x=$mx pin_y=$((my - row_h * entries - 3))
[ $((pin_x + pin_w)) -gt 634 ] && pin_x=$((pin_x - pin_w))
[ "$pin_y" -lt 0 ] && pin_y=$((pin_y + pin_h))

# The program starts on that view; the default printer is the test's CUPS PDF queue when there
# is one, else a PDF file.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$lon" "$centre" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"
use_test_printer
start_on_saved_view

# Pixels of the region within a fifth of the colour's distance from `colour`.
count_near() {
  convert "$work/$1.png" -crop "$2" +repage -fuzz 20% -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The floater opens where floaters first stand, its flag box inside it.
read -r fx fy < <(awk '/int m_x =/ { gsub(/[^0-9]+/, ""); x = $0 } /int m_y =/ { gsub(/[^0-9]+/, ""); print x, $0; exit }' \
  "$root/src/floaters/CFloater.h")
box="$((fr - fl))x$((fb - ft))+$((X + fx + fl))+$((Y + fy + ft))"
blue='#002395' red='#ED2939'
shot now
[ "$(count_near now "$box" "$blue")" -lt 500 ] || fail "the flag's blue before the profile opened"

pin="${pin_w}x${pin_h}+$((X + pin_x))+$((Y + pin_y))"
shot before_pin
xdotool mousemove $((X + mx)) $((Y + my)) click 1
for _ in $(seq 100); do
  shot now
  [ "$(differ now before_pin "$pin")" != 0 ] && break
  sleep 0.1
done
[ "$(differ now before_pin "$pin")" != 0 ] || fail "the marker's click opened no pin menu"
xdotool mousemove $((X + pin_x + pin_w / 2)) $((Y + pin_y + row_h * entry + 1 + row_h / 2)) click 1
for _ in $(seq 100); do
  shot now
  [ "$(count_near now "$box" "$blue")" -gt 2000 ] && [ "$(count_near now "$box" "$red")" -gt 2000 ] && break
  sleep 0.1
done
[ "$(count_near now "$box" "$blue")" -gt 2000 ] || fail "no flag in the profile floater"
[ "$(count_near now "$box" "$red")" -gt 2000 ] || fail "the flag shows no red"
echo "profile floater shows the flag of $name"

# Print: the page holds the profile's first body line and a picture, the flag.
first=$(db rows W0CP --count 1000 --fields 2,10 | awk -F'\t' -v n="$name" '$2 == n { split($3, l, " [|] "); print l[1]; exit }' \
  | sed 's/{\\[a-z]*//g; s/}//g')
[ -n "$first" ] || fail "no profile text for $name"
print_from_menu_bar
wait_printed "$first" || fail "no printed page holds the profile (\"$first\")"
echo "printed: $(printed "$found" | cut -c1-160)"
images=$(pdfimages -list "$found" 2>/dev/null | awk 'NR > 2' | wc -l)
[ "$images" -ge 1 ] || fail "the printed profile holds no picture"
echo "ok"
