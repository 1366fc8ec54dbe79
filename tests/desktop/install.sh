#!/usr/bin/env bash
# `cmake --install` lays the program out as a desktop program: the program, its desktop entry,
# icons at every size, AppStream metainfo and a man page, all accepted by the desktop's own
# validators; the installed program started outside its data folder finds the data set
# through XDG_DATA_DIRS, and says which file is missing when no data folder has one.
# Usage: install.sh BUILD-DIR ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
build=$1 builder=$2 root=$3
. "$root/tests/desktop/test-support.sh"

begin_test

id=org.kestrel_atlas.KestrelAtlas
prefix=$work/prefix
make_fixture_data "$builder" "$root" "$work/fixture"
ATLAS_INSTALL_DATA=$work/fixture cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kestrel-atlas share/kestrel-atlas/orb.ini share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/man/man1/kestrel-atlas.1 \
  share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/kestrel-atlas" ] || fail "the program is not executable"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size} px icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" \
    | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w x $h" = "$size x $size" ] || fail "the ${size} px icon is $w x $h"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.log" \
  || fail "appstreamcli validate: $(cat "$work/as.log")"
man -l "$prefix/share/man/man1/kestrel-atlas.1" >/dev/null 2>&1 \
  || ! command -v man >/dev/null || fail "the man page does not format"

# Started outside any data folder: XDG_DATA_DIRS alone leads it to the data set.
export ATLAS_BACKEND=headless XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/nothing-here
export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
XDG_DATA_DIRS=$work/empty:$prefix/share "$prefix/bin/kestrel-atlas" &
pid=$!
wait_until 20 catches_session_signals "$pid" || fail "the installed program did not start"
kill -TERM "$pid"
wait_until 1 gone "$pid" || fail "still running 1 s after SIGTERM"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "status $status after SIGTERM"
grep -q '^\[Position\]' "$XDG_CONFIG_HOME/kestrel-atlas/orb.ini" || fail "no settings written"
[ ! -e "$work/elsewhere/orb.ini" ] || fail "settings written into the working folder"

# No data folder anywhere: the start-up check names the missing file and the start fails.
status=0
XDG_DATA_DIRS=$work/empty "$prefix/bin/kestrel-atlas" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "status $status without a data set"
grep -q 'title.bmp' "$work/err" || fail "the missing file is not named: $(cat "$work/err")"
echo "ok"
