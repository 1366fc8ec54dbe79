#!/usr/bin/env bash
# The User Guide as the data builder makes it: the fixture data set built with the guide stage
# holds atlas.html, every picture the page names is there as a 640 x 480 picture of the
# program (not a blank one), the figures of pictures not taken are left out, every link within
# the page has its target, and installing the data set installs the guide with it.
# Usage: guide-dataset.sh ATLAS-BUILD BUILD-DIR SOURCE-ROOT
set -euo pipefail
builder=$1 build=$2 root=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
. "$root/tests/e2e/fixture-data.sh"

fixture_data_set content map skin dataset guide
page=$data/atlas.html
[ -f "$page" ] || fail "no atlas.html in the data set"
grep -q 'id="contents"' "$page" || fail "the guide has no contents"

named=$(grep -o 'src="guide/[^"]*"' "$page" | sed 's/^src="guide\///; s/"$//' | sort -u)
[ -n "$named" ] || fail "the guide names no pictures"
for picture in $named; do
  file=$data/guide/$picture
  [ -f "$file" ] || fail "the guide names $picture, which is not in the data set"
  read -r w h colours < <(identify -format '%w %h %k\n' "$file")
  [ "$w x $h" = "640 x 480" ] || fail "$picture is $w x $h"
  [ "$colours" -gt 50 ] || fail "$picture holds only $colours colours"
done
# The windows every data set shows are among them.
for picture in title.png map.png showbox.png helpbox.png legend.png menubar.png gazetteer.png \
  search.png settings.png exit.png; do
  echo "$named" | grep -qx "$picture" || fail "no $picture in the guide"
done
# Every link within the page leads somewhere in it.
ids=$(grep -o ' id="[^"]*"' "$page" | sed 's/^ id="//; s/"$//' | sort -u)
for target in $(grep -o 'href="#[^"]*"' "$page" | sed 's/^href="#//; s/"$//' | sort -u); do
  echo "$ids" | grep -qx "$target" || fail "the guide links to #$target, which it does not hold"
done
# The title picture and the map are different pictures.
[ "$(compare -metric AE "$data/guide/title.png" "$data/guide/map.png" null: 2>&1 || true)" -gt 10000 ] \
  || fail "the map picture shows the title"
# Every figure of the written page is either in the made page or named as left out.
written=$(grep -c '<figure' "$root/res/guide/atlas.html")
made=$(grep -c '<figure' "$page")
[ "$made" -le "$written" ] && [ "$made" -ge 10 ] || fail "$made of $written figures in the page"

# The guide goes with the data set when it is installed.
ATLAS_INSTALL_DATA=$data cmake --install "$build" --prefix "$work/prefix" --component data >/dev/null
[ -f "$work/prefix/share/kestrel-atlas/atlas.html" ] || fail "the guide is not installed"
[ -f "$work/prefix/share/kestrel-atlas/guide/map.png" ] || fail "the guide's pictures are not installed"
echo "ok: $(echo "$named" | wc -l) pictures"
