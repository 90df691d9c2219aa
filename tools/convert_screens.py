#!/usr/bin/env python3
"""Rewrites the screens once as small data, and proves it: every scene and template file
makes the same objects, field by field, before and after.

    tools/convert_screens.py [--game build/dev/tagalong] [templates/screens/NAME ...]

Each screen (by default the game's screens, its map tile and heading and the editor's
screen) is read as the game loads it (tagalong --describe-scene, every field written
out). Every object that a template of templates/ui/ can make
becomes an instance of it that sets only what differs; colours become the style file's
names; then the game's writer (--tidy-scenes) leaves out every default. At the end each
file's objects are described again from the new content and compared with the old ones,
where only the colours merged into one name (MERGED) may differ."""
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
ARGS = sys.argv[1:]
GAME = pathlib.Path(ARGS.pop(ARGS.index("--game") + 1)) if "--game" in ARGS else ROOT / "build/dev/tagalong"
ARGS = [a for a in ARGS if a != "--game"]

SCREENS = [f"templates/screens/{n}" for n in ("Gameplay", "Lobby", "Map", "Message", "Result", "Swipe", "Trial")]
CONVERTED = ARGS or SCREENS + ["templates/MapTile", "templates/MapHeading", "templates/editor/EditorScreen"]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def colour(values):
    return tuple(f32(v) for v in values)


# near-twins of one colour in one role, never on screen together: one name for both
MERGED = {
    colour([0.2, 0.55, 0.95, 1]): colour([0.3, 0.55, 0.95, 1]),  # the map's LEVELS buttons, beside the blue ones
    colour([1, 0.62, 0.15, 1]): colour([1, 0.6, 0.15, 1]),  # the lobby's LEVELS, beside the other orange buttons
    colour([0.15, 0.62, 0.3, 1]): colour([0.18, 0.65, 0.3, 1]),  # the result's coins earned, beside its title
}

# the templates instances are made of, most specific first, each with what an object
# must share with it to be one (not merely what it could be set to)
TEMPLATES = [
    ("templates/ui/Button", lambda o: sprite(o) == "ui/button" and sound(o)),
    ("templates/ui/ButtonBase", lambda o: sprite(o) == "ui/button" and sound(o)),
    ("templates/ui/CoinIcon", lambda o: o["name"] == "CoinIcon"),
    ("templates/ui/Shine", lambda o: o["name"] == "Shine"),
    ("templates/ui/Panel", lambda o: sprite(o) == "ui/panel"),
    ("templates/ui/Label", lambda o: bool(o["components"]) and o["components"][0]["type"] == "Text"),
]


def sprite(o):
    return o["components"][0].get("sprite") if o["components"] and o["components"][0]["type"] == "Image" else None


def sound(o):
    return any(c["type"] == "ZButtonEvent" and c.get("key") == "sound_play" for c in o["components"])


def describe(content, name):
    out = subprocess.run([GAME, "--describe-scene", "--content", content, name], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"{name}: {out.stderr.strip()}")
    return json.loads(out.stdout)


STYLE_FILE = json.loads((ROOT / "content/styles.json").read_text())
NAMES = {colour(v): k for k, v in STYLE_FILE["colours"].items()}


def styled(type_, values):
    """`values` of a component of `type_` with a style of the style file in place of the
    fields it gives alike."""
    for name, style in STYLE_FILE.get("styles", {}).items():
        given = {k: v for k, v in style.items() if k != "type"}
        if style["type"] == type_ and all(values.get(k) == v for k, v in given.items()):
            return {"style": name, **{k: v for k, v in values.items() if k not in given}}
    return values


def fields(c):
    """A component's fields, its data key or text first as the screens have always had them."""
    out = {k: v for k, v in c.items() if k not in ("type", "enabled")}
    return dict(sorted(out.items(), key=lambda kv: {"key": 0, "text": 1}.get(kv[0], 2)))


def merged_value(key, value):
    if key == "color" and isinstance(value, list) and len(value) == 4:
        return list(MERGED.get(colour(value), colour(value)))
    return value


def emit_value(key, value):
    value = merged_value(key, value)
    if key == "color" and isinstance(value, list) and len(value) == 4:
        return NAMES.get(colour(value), value)
    return value


def emit_component(c):
    out = {"type": c["type"]}
    if not c.get("enabled", True):
        out["enabled"] = False
    out.update(styled(c["type"], {k: emit_value(k, v) for k, v in fields(c).items()}))
    return out


class NoMatch(Exception):
    pass


def differences(o, t, path, root, set_):
    """What `o` sets over template object `t` (at `path` under the instance's root)."""
    if o["transform"]["type"] != t["transform"]["type"]:
        raise NoMatch
    if not root and (o["name"] != t["name"] or o["tag"] != t["tag"] or o["active"] != t["active"]):
        raise NoMatch
    ot, tt = [c["type"] for c in o["components"]], [c["type"] for c in t["components"]]
    if ot[: len(tt)] != tt or (not root and ot != tt):
        raise NoMatch
    prefix = path + "/" if path else ""

    def note(key, a, b, duplicated):
        changed = {k: emit_value(k, v) for k, v in fields(a).items() if merged_value(k, b.get(k)) != merged_value(k, v)}
        if a.get("enabled", True) != b.get("enabled", True):
            changed["enabled"] = a.get("enabled", True)
        if changed:
            if duplicated:
                raise NoMatch  # a set names one component of a type
            set_[prefix + key] = styled(key, changed)

    note(t["transform"]["type"], o["transform"], t["transform"], False)
    for a, b in zip(o["components"], t["components"]):
        note(b["type"], a, b, tt.count(b["type"]) > 1)
    on, tn = [k["name"] for k in o["children"]], [k["name"] for k in t["children"]]
    if on[: len(tn)] != tn or (not root and on != tn):
        raise NoMatch
    for a, b in zip(o["children"], t["children"]):
        differences(a, b, prefix + b["name"], False, set_)


def convert(o, templates):
    for name, fits in TEMPLATES:
        if not fits(o):
            continue
        t = templates[name]
        set_ = {}
        try:
            differences(o, t, "", True, set_)
        except NoMatch:
            continue
        entry = {"template": name}
        if o["name"] != t["name"]:
            entry["name"] = o["name"]
        for key in ("tag", "active"):
            if o[key] != t[key]:
                entry[key] = o[key]
        if set_:
            entry["set"] = set_
        extra = o["components"][len(t["components"]) :]
        if extra:
            entry["components"] = [emit_component(c) for c in extra]
        kids = o["children"][len(t["children"]) :]
        if kids:
            entry["children"] = [convert(k, templates) for k in kids]
        return entry
    out = {"name": o["name"], "tag": o["tag"], "active": o["active"]}
    out["transform"] = dict(o["transform"])
    out["components"] = [emit_component(c) for c in o["components"]]
    out["children"] = [convert(k, templates) for k in o["children"]]
    return out


def merged(objects, notes, path=""):
    """Described `objects` with the merged colours taken as their twins; `notes` lists where."""
    out = []
    for o in objects:
        here = f"{path}/{o['name']}" if path else o["name"]
        o = dict(o, children=merged(o["children"], notes, here), components=[dict(c) for c in o["components"]])
        for c in o["components"]:
            if isinstance(c.get("color"), list) and colour(c["color"]) in MERGED:
                c["color"] = list(MERGED[colour(c["color"])])
                notes.append(f"{here} {c['type']}")
        out.append(o)
    return out


def same(a, b):
    return json.dumps(a, sort_keys=True) == json.dumps(b, sort_keys=True)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        new = ROOT / "content"
        old = pathlib.Path(tmp) / "content"
        shutil.copytree(new, old)  # the content as it was, to compare with
        files = sorted(p.relative_to(old).with_suffix("").as_posix() for p in old.glob("**/*.json")
                       if p.relative_to(old).parts[0] in ("scenes", "templates"))
        before = {n: describe(old, n) for n in files}
        sizes = {n: (old / (n + ".json")).stat().st_size for n in files}
        templates = {n: describe(new, n)[0] for n, _ in TEMPLATES}
        for n in CONVERTED:
            doc = {"object": convert(before[n][0], templates)}
            (new / (n + ".json")).write_text(json.dumps(doc, indent=1) + "\n")
        subprocess.run([GAME, "--tidy-scenes", "--content", new], check=True, capture_output=True)

        failed = False
        for n in files:
            notes = []
            if not same(merged(before[n], notes), describe(new, n)):
                print(f"{n}: DIFFERS", file=sys.stderr)
                failed = True
            for place in notes:
                print(f"{n}: {place}: a merged colour")
        print(f"{'file':44} {'before':>8} {'after':>8}")
        screens = [n for n in CONVERTED if n in SCREENS]
        for group, names in (("screens", screens), ("the others", [n for n in CONVERTED if n not in SCREENS])):
            if not names:
                continue
            b = sum(sizes[n] for n in names)
            a = sum((new / (n + ".json")).stat().st_size for n in names)
            for n in names:
                print(f"{n:44} {sizes[n]:8} {(new / (n + '.json')).stat().st_size:8}")
            print(f"{group:44} {b:8} {a:8}  {b / a:.1f} times smaller")
        ui = sum(p.stat().st_size for p in (new / "templates/ui").glob("*.json")) + (new / "styles.json").stat().st_size
        print(f"{'templates/ui and styles (new)':44} {'':8} {ui:8}")
        if failed:
            sys.exit("some files make other objects than before")
        print("every scene and template file makes the same objects as before, field by field")


main()
