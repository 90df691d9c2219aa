#!/usr/bin/env python3
"""One headless run through 200 levels, each played with a swipe and won.

    tests/stress/soak.py memory RELEASE_BINARY     peak memory at most 1 MB above the first level's
    tests/stress/soak.py clean SANITIZED_BINARY    no AddressSanitizer or LeakSanitizer report

The first level's peak is that of the same run stopped after its first level.
"""
import os
import subprocess
import sys
import tempfile

from open_chapters import write_open_save

LEVELS = 200
SLACK_KB = 1024


def script(levels):
    lines = ["2 signal btn_play"]
    frame = 4
    for _ in range(levels):
        lines += [f"{frame} axis Vertical 1", f"{frame + 2} axis Vertical 0",
                  f"{frame + 8} signal win", f"{frame + 9} signal result_ok"]
        frame += 12
    lines.append(f"{frame} dump level_cur")
    return "\n".join(lines) + "\n", frame + 1


def run(binary, levels, tmp):
    """Plays `levels` levels; returns the run's peak resident memory in kB and its error output."""
    text, frames = script(levels)
    path = os.path.join(tmp, f"soak-{levels}.txt")
    with open(path, "w") as f:
        f.write(text)
    save = os.path.join(tmp, f"save-{levels}.json")
    write_open_save(save)
    out_path, err_path = os.path.join(tmp, "out.txt"), os.path.join(tmp, "err.txt")
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        game = subprocess.Popen([binary, "--headless", "--frames", str(frames), "--save", save, "--script", path],
                                stdout=out, stderr=err)
        _, status, usage = os.wait4(game.pid, 0)
        game.returncode = os.waitstatus_to_exitcode(status)
    with open(out_path, errors="replace") as f:
        output = f.read()
    with open(err_path, errors="replace") as f:
        errors = f.read()
    if game.returncode != 0:
        sys.exit(f"soak: the {levels}-level run exited with {game.returncode}:\n{errors[-4000:]}")
    if f"data: level_cur = {levels}" not in output:
        sys.exit(f"soak: the {levels}-level run did not reach level {levels}")
    return usage.ru_maxrss, errors


def main():
    mode, binary = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="tagalong-soak-") as tmp:
        if mode == "memory":
            first, _ = run(binary, 1, tmp)
            peak, _ = run(binary, LEVELS, tmp)
            print(f"soak: peak memory {first} kB after the first level, {peak} kB after {LEVELS} levels")
            if peak > first + SLACK_KB:
                sys.exit(f"soak: memory grew by {peak - first} kB over {LEVELS} levels (at most {SLACK_KB} kB)")
        elif mode == "clean":
            _, errors = run(binary, LEVELS, tmp)
            if "Sanitizer" in errors:
                sys.exit(f"soak: a sanitizer report:\n{errors[-4000:]}")
            print(f"soak: {LEVELS} levels under the sanitizers, no report")
        else:
            sys.exit(__doc__)


if __name__ == "__main__":
    main()
