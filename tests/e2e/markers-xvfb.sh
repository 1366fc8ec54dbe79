#!/usr/bin/env bash
# The real program under X with real mouse input over a place's multimedia marker: the marker
# is found where the map engine draws it (the data builder lists the objects of the same view),
# hovering shows its tooltip, a click opens the text floater, and Print sends the open article
# to the default printer, a PDF queue or file, whose text pdftotext reads back.
# Usage: markers-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3

. "$root/tests/e2e/xvfb-common.sh"

# The content fixture's places and articles over the country outlines the tests keep.
sources=$work/sources data=$work/data
mkdir -p "$sources/npm/world-atlas" "$sources/npm/world-countries"
cp -r "$root/tests/fixtures/content/." "$sources/"
cp "$root/tests/fixtures/map/world/countries-110m.json" "$sources/npm/world-atlas/"
cp "$root/tests/fixtures/map/world/countries.json" "$sources/npm/world-countries/"
cp "$root/tests/skin/fixtures/land.json" "$sources/npm/world-atlas/land-50m.json"
(cd "$root" && "$builder" build --sources "$sources" --out "$data" --work "$work/build" content map skin dataset >/dev/null 2>&1) \
  || fail "the data set could not be built"

# The program starts on a saved view over northern Italy; the default printer is the test's
# CUPS PDF queue when there is one, else a PDF file.
lon=10 lat=45 extent=2501
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$lon" "$lat" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"
pdf=$work/printed.pdf
if [ -n "${ATLAS_TEST_CUPS_QUEUE:-}" ] && [ -n "${ATLAS_TEST_CUPS_OUT:-}" ]; then
  printf '[windows]\ndevice=%s,WINSPOOL,CUPS:\n' "$ATLAS_TEST_CUPS_QUEUE" >"$XDG_CONFIG_HOME/kestrel-atlas/win.ini"
  queued_before=1
else
  printf '[windows]\ndevice=Atlas,PDF,%s\n' "$pdf" >"$XDG_CONFIG_HOME/kestrel-atlas/win.ini"
fi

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

# Waits (up to 10 s) until `colour` covers more than `least` pixels of the region.
wait_colour() {
  for _ in $(seq 100); do
    shot now
    [ "$(count_colour now "$1" "$2")" -gt "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

cd "$data"
"$atlas" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
[ -n "$wid" ] || fail "no atlas window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
client="634x455+$X+$Y"
sea='#72B2E5'
# The title gives way to a double click far from the marker.
for _ in $(seq 100); do
  shot view
  [ "$(colours view "$client")" -gt 16 ] && break
  sleep 0.1
done
xdotool mousemove $((X + 40)) $((Y + 420)) click --repeat 2 --delay 60 1
wait_colour "$client" "$sea" 20000 || fail "no map drawn"
# Quick start on a saved view opens the gazetteer there; Esc closes it, and its window goes.
gazetteer=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '' 2>/dev/null \
  | grep -vx "$wid" | head -1 || true)
[ -n "$gazetteer" ] || fail "quick start opened no gazetteer"
xdotool windowfocus --sync "$gazetteer" key Escape
for _ in $(seq 100); do
  xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -qvx "$wid" || break
  sleep 0.1
done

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
read -r face_w face_h < <(picture_size mmtext.skin)
echo "text floater shown (face ${face_w}x${face_h})"

# Print, from the menu bar beside the compass.
read -r compass_w compass_h < <(picture_size compass.skin)
read -r bar_w bar_h < <(picture_size menubar.skin)
margin=8
compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
read -r menux menuy < <(centre_of $(button compass.skin menu))
shot before
xdotool mousemove $((compass_x + menux)) $((compass_y + menuy)) click 1
left_edge="4x${bar_h}+$((compass_x - bar_w))+$((compass_y + (compass_h - bar_h) / 2))"
for _ in $(seq 100); do
  shot now
  [ "$(differ now before "$left_edge")" != 0 ] && break
  sleep 0.1
done
sleep 0.3 # the slide's last steps
read -r px py < <(centre_of $(button menubar.skin print))
xdotool mousemove $((compass_x - bar_w + px)) $((compass_y + (compass_h - bar_h) / 2 + py)) click 1

# The page holds the article. The queue is shared, so any new file of it may be ours.
printed() { pdftotext -q "$1" - 2>/dev/null | tr -s ' \n' '  '; }
found=
for _ in $(seq 300); do
  if [ -n "${queued_before:-}" ]; then
    for f in $(find "$ATLAS_TEST_CUPS_OUT" -name '*.pdf' -newer "$work/before.png" 2>/dev/null); do
      case "$(printed "$f")" in *"$article"*) found=$f ;; esac
    done
  elif [ -s "$pdf" ]; then
    case "$(printed "$pdf")" in *"$article"*) found=$pdf ;; esac
  fi
  [ -n "$found" ] && break
  sleep 0.1
done
[ -n "$found" ] || fail "no printed page holds the article (\"$article\")"
echo "printed: $(printed "$found" | cut -c1-160)"
echo "ok"
