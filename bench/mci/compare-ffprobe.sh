#!/usr/bin/env bash
# Open-to-first-frame of the engine beside ffprobe decoding the first frame of the same clip.
# ffprobe's figure includes starting its process; the engine's does not.
# Usage: bench/mci/compare-ffprobe.sh [build folder]
set -euo pipefail
build=${1:-build-mci}
cd "$(dirname "$0")/../.."
export ATLAS_BACKEND=headless SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$build/bench/mci/bench_mci" --benchmark_filter='OpenToFirstFrame|SeekToMiddle' \
  --benchmark_format=console 2>/dev/null | grep -E 'median|Benchmark'
clip="$build/mci bench/flight 5s.avi"
times=()
for _ in $(seq 21); do
  start=$(date +%s%N)
  ffprobe -v error -select_streams v -read_intervals '%+#1' -show_entries frame=pts \
    -of csv "$clip" >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 11p)
printf 'ffprobe first frame (process included), median of 21: %d.%03d ms\n' \
  $((median / 1000)) $((median % 1000))
