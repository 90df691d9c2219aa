#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments while it saves to a --save file;
after every kill the file must read back and hold what the scenario promises.

    tests/stress/kill_saves.py BINARY [KILLS] [wins|purchases]      (default 100, wins)

wins: it wins level after level, and the progress never goes back.
purchases: from a save rich in coins it buys every look and booster after booster in the
shop, and the coins left and what they bought always add up to the coins it started
with: no purchase is ever stored half made.
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from open_chapters import write_open_save

WINS = 100  # per run
BOOSTER_TAPS = 60  # of each booster, per run
RICH = 100000  # coins a purchases run starts with
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def read_save(save):
    """The save's entries, none when there is no file; fails the test when it does not read back."""
    if not os.path.exists(save):
        return None
    with open(save, "rb") as f:
        text = f.read()
    try:
        settings = json.loads(text)
        return {key: json.loads(value) if key.endswith("_data") else value for key, value in settings.items()}
    except (ValueError, TypeError) as e:
        sys.exit(f"kill test: the save does not read back ({e}): {text[:200]!r}")


class Wins:
    """Level after level won: the saved level never goes back."""

    def __init__(self):
        self.best = 0

    def script(self):
        lines = ["2 signal btn_play"]
        frame = 3
        for _ in range(WINS):
            lines += [f"{frame} signal win", f"{frame + 1} signal result_ok"]
            frame += 3
        return lines, frame + 2

    def fresh(self, save):
        if not os.path.exists(save):  # every run goes on from what the last left
            write_open_save(save)

    @staticmethod
    def level(entries):
        try:
            return int(entries["prefs_data"]["level"]) if entries else None
        except (KeyError, TypeError, ValueError) as e:
            sys.exit(f"kill test: the saved progress does not read back ({e})")

    def unkilled(self, entries, run):
        if self.level(entries) != run * WINS:
            sys.exit(f"kill test: an unkilled run saved level {self.level(entries)}, expected {run * WINS}")
        self.best = run * WINS

    def check(self, entries, killed):
        level = self.level(entries)
        if level is None or level < self.best:
            sys.exit(f"kill test: after {killed} kills: saved level {level} after {self.best}: progress went back")
        self.best = level

    def summary(self):
        return f"level {3 * WINS} -> {self.best}"


class Purchases:
    """Every look, then booster after booster, from a fresh rich save each run."""

    def __init__(self):
        with open(os.path.join(CONTENT, "Shop.json")) as f:
            shop = json.load(f)
        self.looks = {s["id"]: s["price"] for s in shop["skins"]}
        self.tiles = len(shop["skins"])
        self.boosters = {"hints": shop["hintPrice"], "undos": shop["undoPrice"], "continues": shop["continuePrice"]}
        self.bought = 0

    def script(self):
        lines = ["3 tap ShopButton"]
        frame = 40  # the shop has slid in
        for tile in range(2, self.tiles + 1):
            lines += [f"{frame} tap Skin{tile}", f"{frame + 1} tap ShopAction"]
            frame += 2
        for _ in range(BOOSTER_TAPS):
            for button in ("BuyHint", "BuyUndo", "BuyContinue"):
                lines.append(f"{frame} tap {button}")
                frame += 1
        return lines, frame + 2

    def fresh(self, save):
        with open(save, "w") as f:
            json.dump({"prefs_data": json.dumps({"level": 3, "coins": RICH})}, f)

    def spent(self, entries, killed):
        """The coins left plus what the looks owned and the boosters in stock cost."""
        try:
            coins = int(entries["prefs_data"]["coins"])
            shop = entries.get("shop_data", {})
            looks = sum(self.looks[i] for i in shop.get("owned", []))
            boosters = sum(int(shop.get(k, 0)) * price for k, price in self.boosters.items())
        except (KeyError, TypeError, ValueError) as e:
            sys.exit(f"kill test: after {killed} kills: the save does not read back ({e}): {entries}")
        return coins, looks + boosters

    def unkilled(self, entries, run):
        coins, spent = self.spent(entries, 0)
        everything = sum(self.looks.values()) + BOOSTER_TAPS * sum(self.boosters.values())
        if coins + spent != RICH or spent != everything:
            sys.exit(f"kill test: an unkilled run left {coins} coins and {spent} spent, expected "
                     f"{RICH - everything} and {everything}")

    def check(self, entries, killed):
        if entries is None or "prefs_data" not in entries:
            sys.exit(f"kill test: after {killed} kills: the save lost its progress: {entries}")
        coins, spent = self.spent(entries, killed)
        if coins + spent != RICH:
            sys.exit(f"kill test: after {killed} kills: {coins} coins left and {spent} spent make "
                     f"{coins + spent}, not {RICH}: a purchase was stored half made")
        self.bought += spent > 0

    def summary(self):
        return f"every save added up, {self.bought} of them after purchases"


def main():
    binary = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    scenario = {"wins": Wins, "purchases": Purchases}[sys.argv[3] if len(sys.argv) > 3 else "wins"]()
    rng = random.Random(int(os.environ.get("KILL_SEED", "12345")))
    with tempfile.TemporaryDirectory(prefix="tagalong-kill-") as tmp:
        script = os.path.join(tmp, "script.txt")
        lines, frames = scenario.script()
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        save = os.path.join(tmp, "save.json")
        command = [binary, "--headless", "--frames", str(frames), "--save", save, "--script", script]

        full = None  # the shortest of three whole runs, not killed: kills land within it
        for run in range(1, 4):
            scenario.fresh(save)
            start = time.monotonic()
            subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
            full = min(full or 1e9, time.monotonic() - start)
            scenario.unkilled(read_save(save), run)

        killed = finished = 0
        while killed < kills:
            scenario.fresh(save)
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, 0.9 * full))
            if game.poll() is None:
                game.send_signal(signal.SIGKILL)
                killed += 1
            else:
                finished += 1  # ended before its kill: it does not count
            game.wait()
            scenario.check(read_save(save), killed)
            aside = [n for n in os.listdir(tmp) if "unreadable" in n]
            if aside:
                sys.exit(f"kill test: after {killed} kills: the game found its save unreadable: {aside}")
        leftovers = [n for n in os.listdir(tmp) if ".tmp-" in n]
        print(f"kill test ({sys.argv[3] if len(sys.argv) > 3 else 'wins'}): {killed} runs killed at random "
              f"moments ({finished} more ended first); the save read back every time, {scenario.summary()}; "
              f"{len(leftovers)} temporary files left behind")


if __name__ == "__main__":
    main()
