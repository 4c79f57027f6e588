#!/usr/bin/env python3
"""Runs every content generator and keeps content/GENERATED.txt, the list of the files they write.

    python3 tools/regenerate.py           regenerate in place and rewrite the list
    python3 tools/regenerate.py --check   regenerate in a scratch copy; fail, naming the files, when
                                          anything differs from the committed content or the list

A file in the list is changed by changing its generator and re-running this script, never by hand.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
MANIFEST = "content/GENERATED.txt"

# In the order they run: later ones read what earlier ones wrote (the shop panel reads the prices
# of the splash scene, the battle interface the art).
GENERATORS = [
    "tools/battle_content/gen.py",
    "tools/generators/selection_screens.py",
    "tools/generators/music.py",
    "tools/generators/sound_effects.py",
    "tools/generators/ui_art.py",
    "tools/generators/battle_interface.py",
    "tools/generators/shop_panel.py",
    "tools/generators/ui_fixture.py",
    "tools/generators/menu_art.py",
    "tools/generators/menu_scene.py",
    "tools/generators/tutorial_scene.py",
    "tools/generators/extras_art.py",
    "tools/generators/extras_content.py",
    "tools/generators/studio_dialog.py",
]

HEADER = """\
# Files under content/ written by a generator, each after the generator that writes it.
# Change the generator and run `python3 tools/regenerate.py`, never the file: a hand edit is lost
# on the next run, and CI fails when the committed content differs from a fresh run.
# This list is itself written by tools/regenerate.py.
"""


def snapshot(root):
    """Every file under content/ with its modification time."""
    out = {}
    for folder, _, files in os.walk(os.path.join(root, "content")):
        for name in files:
            path = os.path.join(folder, name)
            out[os.path.relpath(path, root)] = os.stat(path).st_mtime_ns
    return out


def run_all(root):
    """Runs the generators in root; returns the manifest text."""
    written = {}
    for gen in GENERATORS:
        before = snapshot(root)
        time.sleep(0.01)  # a coarse clock must still tell the writes apart
        result = subprocess.run([sys.executable, gen], cwd=root, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"regenerate: {gen} failed:\n{result.stdout}{result.stderr}")
        after = snapshot(root)
        for path, mtime in after.items():
            if path != MANIFEST and before.get(path) != mtime:
                written.setdefault(path, gen)
    lines = [HEADER]
    for gen in GENERATORS:
        files = sorted(p for p, g in written.items() if g == gen)
        lines.append(f"\n[{gen}]\n")
        lines.extend(f"{p}\n" for p in files)
    return "".join(lines)


def files_of(root):
    out = {}
    for folder, _, files in os.walk(os.path.join(root, "content")):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, root)] = f.read()
    return out


def main():
    check = "--check" in sys.argv[1:]
    if not check:
        manifest = run_all(ROOT)
        with open(os.path.join(ROOT, MANIFEST), "w") as f:
            f.write(manifest)
        print(f"regenerate: {manifest.count(chr(10) + 'content/')} generated files listed in {MANIFEST}")
        return
    with tempfile.TemporaryDirectory(prefix="ww-regenerate-") as scratch:
        for part in ("tools", "content"):
            shutil.copytree(os.path.join(ROOT, part), os.path.join(scratch, part),
                            ignore=shutil.ignore_patterns("__pycache__"))
        manifest = run_all(scratch)
        with open(os.path.join(scratch, MANIFEST), "w") as f:
            f.write(manifest)
        committed, fresh = files_of(ROOT), files_of(scratch)
    differ = sorted(p for p in set(committed) | set(fresh) if committed.get(p) != fresh.get(p))
    if differ:
        print("regenerate: the committed content differs from a fresh run of the generators in:")
        for p in differ:
            state = "missing" if p not in committed else "not written" if p not in fresh else "differs"
            print(f"  {p} ({state})")
        print("change the generator, not the file, and run: python3 tools/regenerate.py")
        sys.exit(1)
    print(f"regenerate: content matches a fresh run ({manifest.count(chr(10) + 'content/')} generated files)")


if __name__ == "__main__":
    main()
