#!/usr/bin/env python3
"""Runs clang-tidy (.clang-tidy) over the compile commands of a build folder; any finding fails.

    tools/tidy.py BUILD_DIR [REGEX]

Each compile command is checked once for what it compiles: a source that passed is
remembered under a key made of the clang-tidy version, .clang-tidy, the command's flags
and the source's preprocessed text with its comments (so a NOLINT taken out counts),
every path of the checkout written relative to it. The next run, in this checkout or
another, skips it while nothing of that changed. The cache is TAGALONG_TIDY_CACHE, or
tagalong/tidy in the user's cache folder; without one that can be written, every
source is checked. A batch of sources (cmake/unity.cmake) is one command, selected
when REGEX matches any of its files.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT = r"^/(app|engine|game|toolkit|tests|bench)/"
# g++'s commands: clang knows not every warning option of g++
EXTRA = ["-Wno-unknown-warning-option"]
# a source not checked for this long leaves the cache
STALE_DAYS = 30


def cache_folder():
    own = os.environ.get("TAGALONG_TIDY_CACHE")
    base = Path(own) if own else Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "tagalong" / "tidy"
    try:
        base.mkdir(parents=True, exist_ok=True)
        probe = base / ".probe"
        probe.touch()
        probe.unlink()
        return base
    except OSError:
        return None


def included_sources(entry, build):
    """The sources an entry compiles, from the checkout's root ("/engine/core/x.cpp"): a
    batch's includes, else its own file (a generated one keeps its absolute path)."""
    file = Path(entry["file"])
    if file.is_relative_to(build / "unity"):
        return ["/" + n for n in re.findall(r'^#include "([^"]+)"', file.read_text(), re.M)]
    return ["/" + file.relative_to(ROOT).as_posix() if file.is_relative_to(ROOT) and not file.is_relative_to(build)
            else file.as_posix()]


def preprocess_args(args, file):
    """The compile command as `clang++ -E -C`, writing to standard output."""
    out = ["clang++"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif a in ("-c", "-MD", "-MMD") or a == file:
            pass
        else:
            out.append(a)
    return out + EXTRA + ["-E", "-C", file]


def key_of(entry, base):
    args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    pre = subprocess.run(preprocess_args(args, entry["file"]), cwd=entry["directory"], capture_output=True)
    if pre.returncode != 0:
        return None, 0  # not cached: clang-tidy will say why
    root = str(ROOT).encode()
    digest = hashlib.sha256(base)
    digest.update(" ".join(args[1:]).replace(str(ROOT), "").encode())
    digest.update(pre.stdout.replace(root, b""))
    return digest.hexdigest(), len(pre.stdout)


def tidy(entry, build):
    run = subprocess.run(["clang-tidy", "--quiet", "-p", str(build)] + [f"--extra-arg={a}" for a in EXTRA] +
                         [entry["file"]], capture_output=True, text=True)
    # clang's own count of the warnings it kept quiet is no finding
    text = "\n".join(l for l in (run.stdout + run.stderr).splitlines()
                     if not re.fullmatch(r"\d+ warnings? (and \d+ errors? )?generated\.", l))
    return run.returncode == 0 and "warning:" not in text and "error:" not in text, text


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = Path(sys.argv[1]).resolve()
    pattern = re.compile(sys.argv[2] if len(sys.argv) > 2 else DEFAULT)
    jobs = int(os.environ.get("JOBS", os.cpu_count() or 1))
    entries = [e for e in json.loads((build / "compile_commands.json").read_text())
               if any(pattern.search(s) for s in included_sources(e, build))]
    if not entries:
        sys.exit(f"tools/tidy.py: no compile command in {build} matches {pattern.pattern}")

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout
    base = (version + (ROOT / ".clang-tidy").read_text()).encode()
    cache = cache_folder()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        keys = list(pool.map(lambda e: key_of(e, base) if cache else (None, 0), entries))
        todo = []
        for entry, (key, size) in zip(entries, keys):
            mark = cache / key if cache and key else None
            if mark and mark.exists():
                mark.touch()
            else:
                todo.append((size, entry, mark))
        todo.sort(key=lambda t: -t[0])  # the largest first, so none is left to run alone at the end
        failed = 0
        for (size, entry, mark), (ok, text) in zip(todo, pool.map(lambda t: tidy(t[1], build), todo)):
            if ok:
                if mark:
                    mark.touch()
            else:
                failed += 1
                print(text.strip() or f"{entry['file']}: clang-tidy failed", flush=True)
    if cache:
        now = time.time()
        for old in cache.iterdir():
            if now - old.stat().st_mtime > STALE_DAYS * 86400:
                old.unlink(missing_ok=True)
    checked = len(todo)
    print(f"clang-tidy: {len(entries)} compile commands, {len(entries) - checked} unchanged since they passed, "
          f"{checked} checked, {failed} with findings")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
