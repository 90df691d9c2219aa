#!/bin/sh
# Synthesises the game's sound effects with sox into content/sounds/.
# Every clip is 16-bit PCM mono at 44.1 kHz so the mixer never has to convert.
set -eu
out="${1:-$(dirname "$0")/../content/sounds}"
mkdir -p "$out"
fmt="-r 44100 -c 1 -b 16 -e signed-integer"

# catch: a bright pop, a fast upward pitch bend with a short decay.
sox -n $fmt "$out/catch.wav" synth 0.15 sine 660-1320 sine 1320-2640 \
    remix 1,2 fade q 0.003 0.15 0.12 gain -n -3

# win: a rising C-major arpeggio (C5 E5 G5), the last note held a little longer.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n $fmt "$tmp/n1.wav" synth 0.18 triangle 523.25 fade q 0.005 0.18 0.08
sox -n $fmt "$tmp/n2.wav" synth 0.18 triangle 659.25 fade q 0.005 0.18 0.08
sox -n $fmt "$tmp/n3.wav" synth 0.34 triangle 783.99 fade q 0.005 0.34 0.25
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" $fmt "$out/win.wav" gain -n -3

# button: a soft, low click.
sox -n $fmt "$out/button.wav" synth 0.05 sine 900-400 fade q 0.002 0.05 0.045 gain -n -9

# coin: two quick bright notes, B5 then E6, like a chime.
sox -n $fmt "$tmp/c1.wav" synth 0.06 square 987.77 fade q 0.002 0.06 0.02 gain -12
sox -n $fmt "$tmp/c2.wav" synth 0.22 square 1318.51 fade q 0.002 0.22 0.2 gain -12
sox "$tmp/c1.wav" "$tmp/c2.wav" $fmt "$out/coin.wav" gain -n -6

# star: a short sparkle, a high sine sweeping up with a soft tail.
sox -n $fmt "$out/star.wav" synth 0.25 sine 1200-2400 sine 1800-3600 remix 1,2 fade q 0.004 0.25 0.2 gain -n -6
