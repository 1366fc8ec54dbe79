#!/usr/bin/env bash
# Started with no display to show its windows on, the program says in one line what is missing
# and ends with status 1 at once, rather than running on where nobody can see or end it.
# Usage: no-display.sh ATLAS ATLAS-BUILD SOURCE-ROOT
set -euo pipefail
atlas=$1 builder=$2 root=$3
. "$root/tests/desktop/test-support.sh"

begin_test

make_fixture_data "$builder" "$root" "$work/data"
export XDG_CONFIG_HOME=$work/config ASAN_OPTIONS=detect_leaks=0
cd "$work/data"

# Each case: a name, the display variables to set, and a word the line must hold.
cases=(
  "no variables||DISPLAY"
  "an X display nobody serves|DISPLAY=:$((RANDOM % 1000 + 9000))|display"
  "empty variables|DISPLAY= WAYLAND_DISPLAY=|DISPLAY"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name vars word <<<"$c"
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ATLAS_BACKEND $vars \
    "$atlas" 2>"$work/err" &
  pid=$!
  wait_until 1 gone "$pid" || fail "$name: still running after 1 s"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" = 1 ] || fail "$name: status $status, not 1"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$name: not one line on stderr: $(cat "$work/err")"
  grep -q "$word" "$work/err" || fail "$name: the line does not name the $word: $(cat "$work/err")"
  [ ! -e "$XDG_CONFIG_HOME/kestrel-atlas/orb.ini" ] || fail "$name: settings written"
done
echo "ok"
