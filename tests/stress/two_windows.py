#!/usr/bin/env python3
"""Two real game processes on one --save, each changing it while the other is open: a
win in one and a level saved in the other both stay, coins count what each banked, and
progress never goes back. The window opened second hears of the first.

    tests/stress/two_windows.py BINARY

The first window is held still (SIGSTOP) right after it has read the save, the second
runs from start to end meanwhile, and then the first goes on; so each writes without
having seen what the other wrote.
"""
import json
import os
import pty
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

LATE = 400000  # the held window's last frames: far beyond the moment it is held
TOLD = 80  # frames of the window that runs meanwhile: past its notice, 0.8 s after the start
ANOTHER = "also open in another window"


class Window:
    """A headless run whose output comes through a terminal, so each line arrives at once."""

    def __init__(self, binary, save, script, frames, scene=None):
        master, slave = pty.openpty()
        args = [binary, "--headless", "--frames", str(frames), "--script", script, "--save", save]
        if scene:
            args += ["--scene", scene]
        self.process = subprocess.Popen(args, stdout=slave, stderr=slave)
        os.close(slave)
        self.text = ""
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, args=(master,), daemon=True)
        self.reader.start()

    def _read(self, master):
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            with self.lock:
                self.text += chunk.decode("utf-8", "replace")
        os.close(master)

    def hold_after(self, line):
        """Stops the run as soon as it has printed `line`."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            with self.lock:
                if line in self.text:
                    self.process.send_signal(signal.SIGSTOP)
                    return
            time.sleep(0.001)
        self.process.kill()
        sys.exit(f"two windows: the first window never printed {line!r}:\n{self.text[-2000:]}")

    def finish(self):
        self.process.send_signal(signal.SIGCONT)
        status = self.process.wait(timeout=120)
        self.reader.join(timeout=10)
        if status != 0:
            sys.exit(f"two windows: a run ended with status {status}:\n{self.text[-2000:]}")
        return self.text


def script(folder, name, lines):
    path = os.path.join(folder, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def saved(save):
    with open(save) as f:
        settings = json.load(f)
    progress = json.loads(settings.get("prefs_data", "{}"))
    levels = [level["name"] for level in json.loads(settings.get("custom_levels", "[]"))]
    return progress, levels


FAILED = []


def check(what, got, expected):
    if got != expected:
        FAILED.append(f"two windows, {what}: expected {expected}, got {got}")


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="tagalong-two-") as tmp:
        save = os.path.join(tmp, "save.json")

        def fresh():
            with open(save, "w") as f:
                json.dump({"prefs_data": json.dumps({"level": 3, "coins": 10})}, f)

        make = ["3 tap EditorNew", "4 tap ToolBot", "5 tap-cell 4 6"]
        editor_saves = script(tmp, "editor", make + ["6 tap EditorSave"])
        editor_late = script(tmp, "editor-late", make + ["6 dump editor_title", f"{LATE} tap EditorSave"])
        wins = script(tmp, "wins", ["4 signal btn_play", "5 signal get_coin", "6 signal win"])
        wins_late = script(tmp, "wins-late",
                           ["4 signal btn_play", "5 signal get_coin", "6 dump level_cur", f"{LATE} signal win"])

        # a window in play, held; the editor saves a level; then the first wins
        fresh()
        first = Window(binary, save, wins_late, LATE + 2)
        first.hold_after("data: level_cur = 3")
        second = Window(binary, save, editor_saves, TOLD, "LevelEditor").finish()
        check("the editor opened second hears of the first", ANOTHER in second, True)
        first = first.finish()
        check("the first window is not told", ANOTHER in first, False)
        check("a win after the other saved a level", saved(save), ({"level": 4, "coins": 11}, ["MY LEVEL 1"]))

        # the editor open first, held; a win meanwhile; then the editor saves
        fresh()
        first = Window(binary, save, editor_late, LATE + 2, "LevelEditor")
        first.hold_after("data: editor_title = NEW LEVEL")
        check("the player opened second hears of the editor",
              ANOTHER in Window(binary, save, wins, TOLD).finish(), True)
        first.finish()
        check("a level saved after the other won", saved(save), ({"level": 4, "coins": 11}, ["MY LEVEL 1"]))

        # both win the same level, each with a coin of its own: both coins count
        fresh()
        first = Window(binary, save, wins_late, LATE + 2)
        first.hold_after("data: level_cur = 3")
        Window(binary, save, wins, TOLD).finish()
        first.finish()
        check("two wins of one level", saved(save), ({"level": 4, "coins": 12}, []))
    if FAILED:
        sys.exit("\n".join(FAILED))
    print("two windows: a win, a saved level and both windows' coins kept in three orders")


if __name__ == "__main__":
    main()
