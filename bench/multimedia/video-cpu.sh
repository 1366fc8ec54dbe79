#!/usr/bin/env bash
# The CPU the whole program takes while a clip plays in its video floater, from /proc/<pid>/stat
# over a few seconds of a real run: the end-to-end video test under an X server (its display in
# ATLAS_TEST_DISPLAY, e.g. an Xvfb of your own), with the measurement turned on.
# Usage: bench/multimedia/video-cpu.sh [build folder] [seconds, 3 by default; the clips run 4]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -n "${ATLAS_TEST_DISPLAY:-}" ] || { echo "ATLAS_TEST_DISPLAY names no X server" >&2; exit 2; }
for _ in 1 2 3; do
  ATLAS_VIDEO_CPU_SECONDS=$seconds bash "$root/tests/e2e/video-xvfb.sh" \
    "$build/atlas" "$build/atlas-build" "$root" 2>&1 | grep -E '^cpu|FAIL'
done
