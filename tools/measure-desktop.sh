#!/usr/bin/env bash
# The desktop program under SDL's offscreen driver and Mesa's software rasteriser:
# the wall clock from start to a first frame written as a screenshot, and the
# peak resident memory over five seconds of play.
#   tools/measure-desktop.sh [BINARY] [RUNS]     (default build/tagalong, 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/tagalong}
runs=${2:-5}
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "start to first frame (ms), $runs runs:"
for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    # the audio device's absence is reported on stderr: shown only when the run fails
    "$bin" --screenshot "$tmp/first.png" --frames 1 --save "$tmp/save.json" >/dev/null 2>"$tmp/err" ||
        { cat "$tmp/err" >&2; exit 1; }
    t1=$(date +%s%N)
    echo "  $(((t1 - t0) / 1000000))"
    rm -f "$tmp/save.json"
done

# into play, then a swipe every two seconds, a quarter turn each time
{
    echo "5 signal btn_play"
    frame=20
    for dir in "Vertical 1" "Horizontal 1" "Vertical -1" "Horizontal -1"; do
        echo "$frame axis $dir"
        echo "$((frame + 3)) axis ${dir% *} 0"
        frame=$((frame + 60))
    done
} >"$tmp/play.txt"
echo "peak resident memory over 300 frames of play (MB), $runs runs:"
for _ in $(seq "$runs"); do
    /usr/bin/time -f "%M" -o "$tmp/rss" \
        "$bin" --screenshot "$tmp/play.png" --frames 300 --script "$tmp/play.txt" --save "$tmp/save.json" \
        >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
    echo "  $(awk '{printf "%.1f", $1 / 1024}' "$tmp/rss")"
    rm -f "$tmp/save.json"
done
