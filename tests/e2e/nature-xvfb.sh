#!/usr/bin/env bash
# The real program under X with real mouse input over a nature marker of the built data set:
# the marker is found through the database (a nature record's place code and position) and the
# objects the map engine draws around it; a click opens the nature floater, whose text and
# picture must show, and its Introduction toggle swaps the text and gives it back.
# Usage: nature-xvfb.sh ATLAS ATLAS-BUILD SOURCE-ROOT DATA
set -euo pipefail
atlas=$1 builder=$2 root=$3 built=$4

. "$root/tests/e2e/xvfb-common.sh"

if [ ! -s "$built/gazette/content.db" ] || [ ! -s "$built/map/world.map" ]; then
  echo "skipped: the data set is not built"
  exit 77
fi
# The data set is read through links; the program writes only to its settings folder.
data=$work/data
mkdir -p "$data"
for entry in "$built"/*; do ln -s "$entry" "$data/"; done
db() { "$builder" db "$built/gazette/content.db" "$@" 2>/dev/null; }

# The first nature text whose marker the map engine draws, alone, at its place.
extent=2501
found=
while IFS=$'\t' read -r _ code lon lat kind caption; do
  [ "$kind" = WWTX ] || continue
  "$builder" map "$built/map/world.map" render --center "$lon,$lat" --extent "$extent" \
    --size 634x455 --symbols "$built/graphics/gazpins.bmp" --out "$work/view.bmp" \
    --objects "$work/objects.tsv" >/dev/null
  read -r mx my < <(awk -F'\t' -v c="$code" 'tolower($1) ~ /^map pin/ && $2 == c {
    print int(($3 + $5) / 2), int(($4 + $6) / 2); exit }' "$work/objects.tsv") || true
  [ -n "${mx:-}" ] && found=$caption && break
done < <(db rows WWTX --count 40 --fields 4,5,6,8,9)
[ -n "$found" ] || fail "no nature marker drawn at its place"
echo "nature marker $code ($found) at $mx,$my around $lon,$lat"

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
printf '[Settings]\nQuickStart=1\n[Position]\nLongitude=%s\nLatitude=%s\nExtent=%s\n' \
  "$lon" "$lat" "$extent" >"$XDG_CONFIG_HOME/kestrel-atlas/orb.ini"

start_on_saved_view

# A click opens the floater: its text view's back colour fills the face's text well.
textBack='#232C52'
xdotool mousemove $((X + mx)) $((Y + my)) click 1
read -r wl wt wr wb < <(awk '$1 == "well" { n++ } n == 2 { print $2, $3, $4, $5; exit }' "$skin/mmwwf.skin")
read -r pl pt pr pb < <(awk '$1 == "well" { print $2, $3, $4, $5; exit }' "$skin/mmwwf.skin")
wait_colour "$client" "$textBack" $(((wr - wl) * (wb - wt) / 2)) || fail "no nature floater after the click"
# Where the floater stands: the area of that colour of the text well's size is the well.
sleep 0.3 # the map moving to the place and the floater's last paint
shot article
[ -n "${ATLAS_SHOTS:-}" ] && cp "$work/article.png" "$ATLAS_SHOTS/"
read -r bx by < <(convert "$work/article.png" -crop "$client" +repage -fill black +opaque "$textBack" \
  -fill white -opaque "$textBack" -define connected-components:verbose=true \
  -define connected-components:area-threshold=1000 -connected-components 4 null: \
  | awk -v size="$((wr - wl))x$((wb - wt))" '$2 ~ ("^" size "[+]") && $NF ~ /255,255,255/ {
      split($2, g, "+"); print g[2], g[3]; exit }') || fail "no text well on the screen"
fx=$((X + bx - wl)) fy=$((Y + by - wt))
echo "floater at $((fx - X)),$((fy - Y)) of the view"
text="$((wr - wl))x$((wb - wt))+$((fx + wl))+$((fy + wt))"
picture="$((pr - pl))x$((pb - pt))+$((fx + pl))+$((fy + pt))"
ink='#F7F7F7'
[ "$(count_colour article "$text" "$ink")" -gt 300 ] || fail "the article's text does not show"
[ "$(colours article "$picture")" -gt 8 ] || fail "the picture does not show"
echo "text ($(count_colour article "$text" "$ink") pixels of ink) and picture ($(colours article "$picture") colours) shown"

# Introduction in: another text in the well; and out: the article's text again.
read -r ix iy < <(centre_of $(button btn-mmwwf.skin leaf))
toggle_until() {
  xdotool mousemove $((fx + ix)) $((fy + iy)) click 1
  for _ in $(seq 100); do
    shot now
    [ "$(differ now article "$text")" "$1" 0 ] && return 0
    sleep 0.1
  done
  return 1
}
toggle_until -gt || fail "the introduction did not replace the article"
[ "$(count_colour now "$text" "$ink")" -gt 300 ] || fail "the introduction's text does not show"
cp "$work/now.png" "$work/introduction.png"
toggle_until -eq || fail "toggling the introduction out did not bring the article back"
[ -n "${ATLAS_SHOTS:-}" ] && cp "$work/introduction.png" "$work/now.png" "$ATLAS_SHOTS/"
echo "ok"
