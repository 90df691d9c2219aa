#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments while it wins level after
level with a --save file; after every kill the file must read back and its progress
must never go back.

    tests/stress/kill_saves.py BINARY [KILLS]      (default 100 killed runs)
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

WINS = 100  # per run


def win_script(path):
    lines = ["2 signal btn_play"]
    frame = 3
    for _ in range(WINS):
        lines += [f"{frame} signal win", f"{frame + 1} signal result_ok"]
        frame += 3
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return frame + 2


def saved_level(save):
    """The saved level number; fails the test when the file does not read back."""
    if not os.path.exists(save):
        return None
    with open(save, "rb") as f:
        text = f.read()
    try:
        settings = json.loads(text)
        progress = json.loads(settings["prefs_data"])
        return int(progress["level"])
    except (ValueError, KeyError, TypeError) as e:
        sys.exit(f"kill test: the save does not read back ({e}): {text[:200]!r}")


def main():
    binary = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    rng = random.Random(int(os.environ.get("KILL_SEED", "12345")))
    with tempfile.TemporaryDirectory(prefix="tagalong-kill-") as tmp:
        script = os.path.join(tmp, "wins.txt")
        frames = win_script(script)
        save = os.path.join(tmp, "save.json")
        command = [binary, "--headless", "--frames", str(frames), "--save", save, "--script", script]

        full = None  # the shortest of three whole runs, not killed: kills land within it
        for run in range(1, 4):
            start = time.monotonic()
            subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
            full = min(full or 1e9, time.monotonic() - start)
            if saved_level(save) != run * WINS:
                sys.exit(f"kill test: an unkilled run saved level {saved_level(save)}, expected {run * WINS}")

        best = 3 * WINS
        killed = finished = 0
        while killed < kills:
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, 0.9 * full))
            if game.poll() is None:
                game.send_signal(signal.SIGKILL)
                killed += 1
            else:
                finished += 1  # ended before its kill: it does not count
            game.wait()
            level = saved_level(save)
            if level is None or level < best:
                sys.exit(f"kill test: after {killed} kills: saved level {level} after {best}: progress went back")
            best = level
            aside = [n for n in os.listdir(tmp) if "unreadable" in n]
            if aside:
                sys.exit(f"kill test: after {killed} kills: the game found its save unreadable: {aside}")
        leftovers = [n for n in os.listdir(tmp) if ".tmp-" in n]
        print(f"kill test: {killed} runs killed at random moments ({finished} more ended first); the save "
              f"read back every time, level {3 * WINS} -> {best}; {len(leftovers)} temporary files left behind")


if __name__ == "__main__":
    main()
