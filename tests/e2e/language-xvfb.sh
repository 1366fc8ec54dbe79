#!/usr/bin/env bash
# The real program under X with real mouse input over the built data set: the first language
# of the pronunciation view, its country's marker found where the map engine draws it (the data
# builder lists the objects of the same view), a click on it (and on the pin menu's audio entry
# when the marker offers several kinds) opens the pronunciation floater, and its transcript
# shows in the floater's text box, dark letters where the face has none.
# Usage: language-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT DATA-SET
set -euo pipefail
atlas=$1 builder=$2 root=$3 data=$4

. "$root/tests/e2e/xvfb-common.sh"

if [ ! -f "$data/orb.ini" ] || [ ! -f "$data/gazette/content.db" ]; then
  echo "skipped: no data set built in $data"
  exit 77
fi
db() { "$builder" db "$data/gazette/content.db" "$@" 2>/dev/null; }

# The language: the view's first row, its clip and transcript, and the place it stands at.
IFS=$'\t' read -r _ _ _ name _ code lon lat _ < <(db rows W0AU --count 1) || true
[ -n "${code:-}" ] || fail "the data set has no pronunciation records"
sound=$(db rows W0AU --count 1 --fields 15 | cut -f2)
transcript="$data/audio/${sound%.[wW][aA][vV]}.txt"
transcript=${transcript//\\//}
[ -s "$transcript" ] || fail "no transcript $transcript for $name"
place=$((code / 100))
echo "$name: place $place at $lon $lat, transcript $(head -c 60 "$transcript" | tr '\n' ' ')"

# Quick start on a saved view centred on that place.
extent=2501
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$lon" "$lat" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"

# The place's marker among the objects the map engine draws there.
"$builder" map "$data/map/world.map" render --center "$lon,$lat" --extent "$extent" --size 634x455 \
  --symbols "$data/graphics/gazpins.bmp" --out "$work/view.bmp" --objects "$work/objects.tsv" >/dev/null
read -r pin mx my < <(awk -F'\t' -v p="$place" 'tolower($1) ~ /^map pin/ && int($2 / 100) == p {
  print $2, int(($3 + $5) / 2), int(($4 + $6) / 2); exit }' "$work/objects.tsv") || true
[ -n "${pin:-}" ] || fail "no marker of place $place in the view"
kinds=$((pin % 100))
echo "marker $pin (kinds $kinds) at $mx,$my"

start_on_saved_view 5000

# The floater's face: the map view places a multimedia floater at (16, 16); its text box is
# where CMMFloatLanguage creates the text view.
read -r tx ty tw th < <(awk '/CreateTextView\(/ { gsub(/[^0-9]+/, " "); print $1, $2, $3, $4; exit }' \
  "$root/src/multimedia/CMMFloatLanguage.cpp")
box="${tw}x${th}+$((X + 16 + tx))+$((Y + 16 + ty))"
convert "$data/graphics/mmlang.bmp" -crop "${tw}x${th}+$tx+$ty" +repage "$work/face.png"

xdotool mousemove $((X + mx)) $((Y + my)) click 1
if [ $((kinds & (kinds - 1))) -ne 0 ]; then
  # Several kinds: a pin menu of 19-pixel entries in the order text, picture, video, audio,
  # ... stands with its bottom-left corner at the click (moved where it would leave the view).
  entry=0 count=0
  for bit in 8 4 2 1 16 32 64; do
    [ $((kinds & bit)) -eq 0 ] && continue
    [ "$bit" -eq 1 ] && entry=$count
    count=$((count + 1))
  done
  height=$((19 * count + 3)) left=$mx top=$((my - height))
  [ $((left + 119)) -gt 634 ] && left=$((left - 119))
  [ "$top" -lt 0 ] && top=$((top + height))
  sleep 0.3
  xdotool mousemove $((X + left + 60)) $((Y + top + 19 * entry + 10)) click 1
fi

# The transcript's dark letters fill part of the text box, which is white on the face.
dark() { convert "$1" -colorspace gray -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }
faceDark=$(dark "$work/face.png")
letters() { convert "$work/now.png" -crop "$box" +repage "$work/box.png" && dark "$work/box.png"; }
shown=0
for _ in $(seq 100); do
  shot now
  shown=$(letters)
  [ "$shown" -gt $((faceDark + 400)) ] && break
  sleep 0.1
done
[ "$shown" -gt $((faceDark + 400)) ] || fail "no transcript in the text box ($shown dark pixels)"
echo "transcript shown: $shown dark pixels in the text box (the face has $faceDark)"
echo "ok"
