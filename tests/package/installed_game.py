#!/usr/bin/env python3
"""The packages as a player gets them: the .deb installed and the game started from its
menu entry, far from the checkout; the .tar.gz unpacked anywhere and run.

    tests/package/installed_game.py PACKAGE_FOLDER     (what tools/package.sh made)

The .deb is unpacked into a scratch root rather than installed on the machine, and apt
is asked to simulate its install, which resolves its dependencies against Debian's.
Checks, each a line: the dependencies resolve; the menu entry and the AppStream file
validate, and name an icon installed at every size; the package, the program and the
AppStream release agree on the version; the program holds no path of the checkout; the
menu entry's command, run in a window (offscreen, software GL) from a home folder of its
own, wins the first level from the installed content and saves it where the player's
settings go; the archive's program runs headless from wherever it is unpacked.
Prints "N passed, N failed" last; exits 1 when a check failed.
"""
import glob
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

APP_ID = "org.tagalong.Tagalong"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
# the first level, won by one swipe up with the default seed; the result is saved at once
# the first level's lesson: down, left, then up into the bot
WIN_SCRIPT = ("3 tap PlayButton\n10 axis Vertical -1\n12 axis Vertical 0\n40 axis Horizontal -1\n"
              "42 axis Horizontal 0\n75 axis Vertical 1\n77 axis Vertical 0\n")
WIN_FRAMES = 180
REPO = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print(("ok      " if ok else "FAILED  ") + name + ("" if ok or not detail else "\n" + detail.rstrip()))


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def desktop_entry(path):
    """The [Desktop Entry] group's keys."""
    keys, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def game_env(home, bin_dir):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "SDL_"))}
    env.update(HOME=home, PATH=bin_dir + os.pathsep + env.get("PATH", ""), SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    return env


def check_deb(deb, tmp):
    sim = run(["apt-get", "install", "--simulate", "--no-install-recommends", os.path.abspath(deb)])
    check("apt resolves the .deb's dependencies", sim.returncode == 0 and re.search(r"^Inst tagalong ", sim.stdout, re.M),
          sim.stdout[-2000:] + sim.stderr[-2000:])

    root = os.path.join(tmp, "root")
    unpack = run(["dpkg-deb", "-x", deb, root])
    check("the .deb unpacks", unpack.returncode == 0, unpack.stderr)
    usr = os.path.join(root, "usr")
    entry_path = os.path.join(usr, "share", "applications", APP_ID + ".desktop")
    metainfo_path = os.path.join(usr, "share", "metainfo", APP_ID + ".metainfo.xml")
    for tool, path in ((["desktop-file-validate"], entry_path), (["appstreamcli", "validate", "--no-net"], metainfo_path)):
        r = run(tool + [path])
        check(f"{tool[0]} passes {os.path.basename(path)}", r.returncode == 0, r.stdout + r.stderr)

    entry = desktop_entry(entry_path)
    bad_icons = []
    for size in ICON_SIZES:
        icon = os.path.join(usr, "share", "icons", "hicolor", f"{size}x{size}", "apps", entry.get("Icon", "?") + ".png")
        if not os.path.isfile(icon) or png_size(icon) != (size, size):
            bad_icons.append(f"{size}x{size}")
    check("the menu entry's icon is installed at every size", not bad_icons, "missing or not that size: " +
          ", ".join(bad_icons))

    program = os.path.join(usr, "bin", "tagalong")
    version = run([program, "--version"]).stdout.strip()
    package_version = run(["dpkg-deb", "-f", deb, "Version"]).stdout.strip()
    release = ET.parse(metainfo_path).getroot().find("releases/release")
    release_version = release.get("version") if release is not None else None
    check("the package, the program and the AppStream release name one version",
          version == f"tagalong {package_version}" and release_version == package_version,
          f"package {package_version}, program \"{version}\", AppStream release {release_version}")

    with open(program, "rb") as f:
        check("the program holds no path of the checkout", REPO.encode() not in f.read(),
              f"{REPO} is written into {program}")

    # the menu entry's command, as a launcher runs it (field codes dropped), with a screenshot
    # so that the window's run ends; from a folder and a home of its own
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(tmp, "win.txt"), "w") as f:
        f.write(WIN_SCRIPT)
    command = [a for a in shlex.split(entry.get("Exec", "")) if not re.fullmatch(r"%[a-zA-Z]", a)]
    shot = os.path.join(tmp, "window.png")
    played = run(command + ["--screenshot", shot, "--frames", str(WIN_FRAMES), "--script", os.path.join(tmp, "win.txt")], cwd=home,
                 env=game_env(home, os.path.join(usr, "bin")))
    errors = [line for line in played.stdout.splitlines() if line.startswith("error:")]
    check(f"the menu entry's \"{entry.get('Exec')}\" opens the window and plays from the installed content",
          played.returncode == 0 and not errors and os.path.isfile(shot),
          f"exit {played.returncode}\n" + "\n".join(errors) + played.stderr[-2000:])
    saves = glob.glob(os.path.join(home, ".local", "share", "*", "*", "settings.json"))
    saved = saves and '\\"level\\":1' in open(saves[0], encoding="utf-8").read()
    check("the win is saved in the player's settings folder", bool(saved),
          "settings files: " + (", ".join(saves) or "none"))


def check_archive(archive, tmp):
    where = os.path.join(tmp, "anywhere", "else")
    os.makedirs(where)
    unpack = run(["tar", "-xzf", archive, "-C", where])
    programs = glob.glob(os.path.join(where, "*", "bin", "tagalong"))
    check("the .tar.gz unpacks to a folder with bin/tagalong", unpack.returncode == 0 and len(programs) == 1,
          unpack.stderr + f" programs: {programs}")
    if len(programs) != 1:
        return
    with open(os.path.join(tmp, "dump.txt"), "w") as f:
        f.write("2 signal btn_play\n4 dump level_title\n")
    r = run([programs[0], "--headless", "--frames", "6", "--script", os.path.join(tmp, "dump.txt")], cwd=tmp)
    check("the unpacked program runs headless from where it lies",
          r.returncode == 0 and "data: level_title = LEVEL 0" in r.stdout and "error:" not in r.stdout,
          f"exit {r.returncode}\n{r.stdout[-2000:]}{r.stderr[-2000:]}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tests/package/installed_game.py PACKAGE_FOLDER")
    debs = glob.glob(os.path.join(sys.argv[1], "tagalong_*.deb"))
    archives = glob.glob(os.path.join(sys.argv[1], "tagalong-*.tar.gz"))
    if len(debs) != 1 or len(archives) != 1:
        sys.exit(f"installed_game.py: expected one .deb and one .tar.gz in {sys.argv[1]}, found {debs + archives}")
    with tempfile.TemporaryDirectory(prefix="tagalong-installed-") as tmp:
        check_deb(debs[0], tmp)
        check_archive(archives[0], tmp)
    failed = results.count(False)
    print(f"{len(results) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
