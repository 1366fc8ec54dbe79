# Sourced by the desktop tests.

# begin_test: a temporary folder $work, removed when the test ends, and $pid, the program the
# test started, killed then if it still runs.
begin_test() {
  work=$(mktemp -d)
  pid=
  trap end_test EXIT
}
end_test() {
  if [ -n "$pid" ] && ! gone "$pid"; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

# make_fixture_data BUILDER SOURCE-ROOT FOLDER builds a small data set the program starts on
# (the skin over the skin tests' land fixture, the installed orb.ini, empty content and map
# files) into FOLDER.
make_fixture_data() {
  local builder=$1 root=$2 out=$3
  mkdir -p "$out/sources/npm/world-atlas" "$out/gazette" "$out/map"
  cp "$root/tests/skin/fixtures/land.json" "$out/sources/npm/world-atlas/land-50m.json"
  (cd "$root" && "$builder" build --sources "$out/sources" --out "$out" --work "$out/work" \
    skin dataset >/dev/null)
  rm -rf "$out/sources" "$out/work"
  : > "$out/gazette/content.db"
  : > "$out/map/world.map"
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false when the time runs out.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000)); shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# True once process PID catches SIGHUP, SIGINT and SIGTERM: its message loop is running.
catches_session_signals() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && [ $((0x$mask & 0x4003)) = $((0x4003)) ]
}

# True once process PID has ended (an unreaped child counts as ended).
gone() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$state" ] || [ "$state" = Z ]
}
