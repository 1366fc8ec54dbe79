#!/usr/bin/env bash
# The soak of random input over the whole program, as session_SoakTest runs it, for as many
# events and with the seed given (20,000 and 1, the test's own run, by default), in the build
# folder given (build/sanitize for the sanitizer build). Prints the figures the test samples,
# its verdict and the time it took; the seed makes a run reproducible.
# Usage: bench/session/soak.sh [build folder] [events, 20000 by default] [seed, 1 by default]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
test=$build/tests/session/session_SoakTest
[ -x "$test" ] || { echo "no $test: build the session_SoakTest target first" >&2; exit 2; }
export ATLAS_BACKEND=headless SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FREETYPE_PROPERTIES=
export FONTCONFIG_FILE=$build/tests/platform_gdi/fonts.conf
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ATLAS_SOAK_EVENTS=${2:-20000} ATLAS_SOAK_SEED=${3:-1}
began=$SECONDS
"$test"
echo "soak: $ATLAS_SOAK_EVENTS events in $((SECONDS - began)) s"
