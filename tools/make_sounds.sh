#!/bin/sh
# Synthesises the game's sound effects with sox into content/sounds/.
# Every clip is 16-bit PCM mono at 44.1 kHz so the mixer never has to convert.
set -eu
here=$(dirname "$0")
"$here/deps.sh" sounds
out="${1:-$here/../content/sounds}"
mkdir -p "$out"
fmt="-r 44100 -c 1 -b 16 -e signed-integer"
# no dither: the same script makes the same bytes
export SOX_OPTS="-D"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# catch: a bright pop, a fast upward pitch bend with a short decay. The second and third
# catch of one slide pop a major third and a fifth higher, so a combo climbs.
pop() {  # name, base frequency in Hz
    sox -n $fmt "$out/$1.wav" synth 0.15 sine "$2-$(($2 * 2))" sine "$(($2 * 2))-$(($2 * 4))" \
        remix 1,2 fade q 0.003 0.15 0.12 gain -n -3
}
pop catch 660
pop catch2 831
pop catch3 990

# win: a fanfare, C5 E5 G5 rising quickly, then a held C major chord topped by C6.
note() {  # file, seconds, frequency
    sox -n $fmt "$1" synth "$2" triangle "$3" fade q 0.005 "$2" 0.06
}
note "$tmp/n1.wav" 0.12 523.25
note "$tmp/n2.wav" 0.12 659.25
note "$tmp/n3.wav" 0.12 783.99
sox -n $fmt "$tmp/chord.wav" synth 0.6 triangle 1046.5 triangle 783.99 triangle 659.25 \
    remix 1,2,3 fade q 0.005 0.6 0.45
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/chord.wav" $fmt "$out/win.wav" gain -n -3

# button: a soft, low click.
sox -n $fmt "$out/button.wav" synth 0.05 sine 900-400 fade q 0.002 0.05 0.045 gain -n -9

# blocked: a soft, dull bump, for a swipe into a wall.
sox -n $fmt "$out/blocked.wav" synth 0.09 sine 220-90 fade q 0.002 0.09 0.08 gain -n -12

# coin: two quick bright notes, B5 then E6, like a chime.
sox -n $fmt "$tmp/c1.wav" synth 0.06 square 987.77 fade q 0.002 0.06 0.02 gain -12
sox -n $fmt "$tmp/c2.wav" synth 0.22 square 1318.51 fade q 0.002 0.22 0.2 gain -12
sox "$tmp/c1.wav" "$tmp/c2.wav" $fmt "$out/coin.wav" gain -n -6

# lose: a falling "wah wah": three notes stepping down a semitone each, then a longer, lower
# one that wavers, as the bots left cheer.
note "$tmp/l1.wav" 0.22 392.00
note "$tmp/l2.wav" 0.22 369.99
note "$tmp/l3.wav" 0.22 349.23
sox -n $fmt "$tmp/l4.wav" synth 0.6 triangle 329.63 tremolo 6 40 fade q 0.005 0.6 0.4
sox "$tmp/l1.wav" "$tmp/l2.wav" "$tmp/l3.wav" "$tmp/l4.wav" $fmt "$out/lose.wav" gain -n -6

# star: a short sparkle, a high sine sweeping up with a soft tail.
sox -n $fmt "$out/star.wav" synth 0.25 sine 1200-2400 sine 1800-3600 remix 1,2 fade q 0.004 0.25 0.2 gain -n -6
