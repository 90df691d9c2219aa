#!/usr/bin/env bash
# The desktop program's start and memory against a floor measured in the same run:
# tools/desktop_floor, which opens the same SDL window and GL context and draws one
# empty frame, and beside it the same with one shaded triangle (what drawing anything
# costs). All run under SDL's offscreen driver and Mesa's software rasteriser at
# 720x1280, interleaved, RUNS times each.
#   tools/measure-desktop.sh [BINARY] [RUNS]    (default build/release/tagalong, 7 runs)
# CPUS=12-14 pins every run to those cores (taskset); LP_NUM_THREADS (default 2)
# sets the rasteriser's threads.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/tagalong}
runs=${2:-7}
floor=$(dirname "$bin")/desktop_floor
[ -x "$bin" ] || { echo "measure-desktop: no program at $bin (tools/play.sh builds it)" >&2; exit 2; }
[ -x "$floor" ] || cmake --build "$(dirname "$bin")" --target desktop_floor >/dev/null
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=${LP_NUM_THREADS:-2}
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# one run of a program: "MS KB" (its own first-frame report, its peak resident memory)
measure() {
    "${pin[@]}" /usr/bin/time -f "%M" -o "$tmp/rss" "$@" >"$tmp/out" 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
    rm -f "$tmp/save.json"
    local ms
    ms=$(sed -n 's/.*first frame drawn \([0-9.]*\) ms.*/\1/p' "$tmp/out")
    echo "${ms:--} $(cat "$tmp/rss")"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
game=("$bin" --screen 720x1280 --save "$tmp/save.json")

# into play, then a swipe every second, a quarter turn each time
{
    echo "5 signal btn_play"
    frame=20
    for dir in "Vertical 1" "Horizontal 1" "Vertical -1" "Horizontal -1"; do
        for _ in 1 2; do
            echo "$frame axis $dir"
            echo "$((frame + 3)) axis ${dir% *} 0"
            frame=$((frame + 60))
        done
    done
} >"$tmp/play.txt"

echo "start to first frame (ms) and peak memory (MB), $runs interleaved runs:"
for _ in $(seq "$runs"); do
    r=$(measure "$floor" 720 1280) && read -r fms fkb <<<"$r"
    r=$(measure "$floor" --draw 720 1280) && read -r dms dkb <<<"$r"
    r=$(measure "${game[@]}" --frames 1) && read -r gms gkb <<<"$r"
    r=$(measure "${game[@]}" --screenshot "$tmp/play.png" --frames 300 --script "$tmp/play.txt") && read -r _ pkb <<<"$r"
    echo "$fms $fkb $dms $dkb $gms $gkb $pkb" >>"$tmp/runs"
    awk '{printf "  floor %5.1f ms %5.1f MB | drawing %5.1f ms %5.1f MB | game %5.1f ms %5.1f MB, in play %5.1f MB\n",
        $1, $2 / 1024, $3, $4 / 1024, $5, $6 / 1024, $7 / 1024}' <<<"$fms $fkb $dms $dkb $gms $gkb $pkb"
done
middle() { cut -d' ' -f"$1" "$tmp/runs" | median; }
awk -v f="$(middle 1)" -v d="$(middle 3)" -v g="$(middle 5)" -v fm="$(middle 2)" -v dm="$(middle 4)" \
    -v pm="$(middle 7)" 'BEGIN {
    printf "medians: start: floor %.1f ms, drawing %.1f ms, game %.1f ms: %.2f x the floor (aim: at most 1.3), %.2f x drawing\n",
        f, d, g, g / f, g / d
    printf "         peak: floor %.1f MB, drawing %.1f MB, game in play %.1f MB: floor + %.1f MB (aim: at most + 25), drawing + %.1f MB\n",
        fm / 1024, dm / 1024, pm / 1024, (pm - fm) / 1024, (pm - dm) / 1024
}'

# unpaced runs (screenshots) must hold their memory however long they run
echo "peak memory of unpaced play by frames (MB):"
for n in 300 1200; do
    r=$(measure "${game[@]}" --screenshot "$tmp/long.png" --frames "$n" --script "$tmp/play.txt") && read -r _ kb <<<"$r"
    awk -v n="$n" -v kb="$kb" 'BEGIN {printf "  %5d frames: %.1f\n", n, kb / 1024}'
done
