#!/usr/bin/env bash
# Renders what a player sees into build/screens/: the lobby, play, a swipe into a wall,
# a catch, the result, the pause screen, a level's bots' plan, the shop, a hint, a loss that
# offers more moves, the daily screen and, where the build has one, the level map.
#   tools/screens.sh [WxH] [more options of the game, e.g. --safe-area 0,60,1080,2250]
# Each picture is a scripted run of the first level from a fresh save, played exactly
# 1/60 s a frame, so the same build makes the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-390x844}
shift $(($# > 0 ? 1 : 0))
extra=("$@")
tools/deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}"
out=build/screens
# the pictures are English whatever the system's language, but where one says otherwise
export LANGUAGE=en
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shot() {  # name, frames, script, more options of its own
  printf "$3" >"$tmp/$1.txt"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 build/release/tagalong --screen "$size" --frames "$2" \
    --script "$tmp/$1.txt" --save "$tmp/$1.json" --screenshot "$out/$1.png" "${extra[@]}" "${@:4}" >"$tmp/$1.log"
  if grep -q '^error: ' "$tmp/$1.log"; then grep '^error: ' "$tmp/$1.log" >&2; fi
  echo "$out/$1.png"
}

# The first level: the runner starts between two walls; with the default seed its swipe up catches the bot.
shot lobby 30 ''
shot play 30 '3 tap PlayButton\n'
shot blocked 15 '3 tap PlayButton\n12 axis Horizontal -1\n14 axis Horizontal 0\n'  # leaning into the wall
shot catch 48 '3 tap PlayButton\n10 axis Vertical 1\n12 axis Vertical 0\n'          # the burst of the catch
shot result 130 '3 tap PlayButton\n10 axis Vertical 1\n12 axis Vertical 0\n'
shot pause 40 '3 tap PlayButton\n10 tap PauseButton\n'
if grep -rq '"name": "MapButton"' content/templates; then
  shot map 40 '3 tap MapButton\n'
else
  echo "no level map in this build" >&2
fi
# Level 13, four bots in a trap: their next slides drawn as arrows, the star marks beside MOVES LEFT.
printf '{"prefs_data": "{\\"level\\":12,\\"coins\\":0}"}' >"$tmp/plan.json"
shot plan 30 '3 tap PlayButton\n'
# Coins spent on level 13 with 40 banked: the shop with the fox picked; the fox bought and worn in
# play with a hint's arrow on it; the level lost after eight swipes into the wall, offering more moves.
for s in shop hint continue; do printf '{"prefs_data": "{\\"level\\":12,\\"coins\\":40}"}' >"$tmp/$s.json"; done
shot shop 45 '3 tap ShopButton\n40 tap Skin5\n'
shot hint 110 '3 tap ShopButton\n40 tap Skin5\n41 tap ShopAction\n42 tap ShopBackButton\n70 tap PlayButton\n100 tap HintButton\n'
shot continue 330 "3 tap PlayButton\n$(for f in 40 60 80 100 120 140 160 180; do printf '%d key-down DownArrow\\n%d key-up DownArrow\\n' $f $((f + 2)); done)"
# The daily screen on 2024-03-15 after a week of daily boards: five won, one lost, one missed.
cat >"$tmp/daily.json" <<'EOF'
{"daily_data": "{\"days\": [{\"date\": \"2024-03-08\", \"stars\": 3, \"moves\": 4}, {\"date\": \"2024-03-09\", \"stars\": 2, \"moves\": 6}, {\"date\": \"2024-03-10\", \"stars\": 0, \"moves\": 9}, {\"date\": \"2024-03-12\", \"stars\": 3, \"moves\": 5}, {\"date\": \"2024-03-13\", \"stars\": 1, \"moves\": 9}, {\"date\": \"2024-03-14\", \"stars\": 2, \"moves\": 7}]}"}
EOF
shot daily 40 '3 tap DailyButton\n' --date 2024-03-15
# The lobby in German on the smallest phone, the language taken from the system's as a player's would be.
LANGUAGE=de shot lobby-de 30 '' --screen 360x640
# The pause's sheet of more settings.
shot settings 60 '3 tap PlayButton\n10 tap PauseButton\n40 tap SettingsButton\n'
# The level editor: a level made by taps, its autoplays done and their suggestion offered.
shot editor 40 '2 tap ToolWall\n3 tap-cell 4 4\n4 tap-cell 1 6\n5 tap-cell 2 3\n6 tap ToolBot\n7 tap-cell 4 3\n8 tap ToolCoin\n9 tap-cell 3 1\n' --scene LevelEditor
