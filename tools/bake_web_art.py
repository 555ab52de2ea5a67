#!/usr/bin/python3
"""The web page's pictures made ahead: every SVG of data/art rasterised at the
size a 720-pixel-high view draws it, as WebP.

    /usr/bin/python3 tools/bake_web_art.py ART_DIR SCENES_DIR OUT_DIR INDEX   (the web build runs it)

A browser rasterises an SVG on the page's one thread, 5 to 10 ms a picture, while
it decodes a WebP on a thread of its own: the page asks for a baked picture at
any size up to a little above the one baked, and rasterises the SVG only for a
larger screen, drawing the baked one meanwhile.

Writes OUT_DIR/<collection>/<name>.webp; OUT_DIR/scenes.json, the pictures each
scene file's sprites name ({"<build index>": ["<collection>/<name>", ...]}), which
the page fetches and decodes for its first scene while the program starts; and
INDEX, a JSON object {"pixelsPerUnit": N, "folder": "baked", "pictures":
{"<collection>/<name>": [w, h] or [w, h, 1] where it is opaque}}, last, so that an index never names a picture
that is not there. Needs
rsvg-convert (librsvg2-bin) and Pillow with WebP (python3-pil).
"""
import io
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

# A 720-pixel-high view shows 6 units of the scene.
PIXELS_PER_UNIT = 120
# Flat colours and outlines stay clean at this quality; alpha is kept lossless.
QUALITY = 80


def bake(art, out, key, size):
    w, h = (max(1, round(v * PIXELS_PER_UNIT)) for v in size)
    png = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), os.path.join(art, key + ".svg")],
                         check=True, capture_output=True).stdout
    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    if picture.size != (w, h):
        raise SystemExit("bake_web_art: %s came out %dx%d, not %dx%d" % (key, *picture.size, w, h))
    target = os.path.join(out, key + ".webp")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    tmp = target + ".tmp"
    picture.save(tmp, "WEBP", quality=QUALITY, method=4)
    os.replace(tmp, target)
    # A third entry, 1, for a picture with no transparent pixel: the page draws
    # nothing under it where it covers the whole screen.
    return key, [w, h, 1] if picture.getchannel("A").getextrema()[0] == 255 else [w, h]


def sprites_of(node, found):
    if isinstance(node, dict):
        sprite = node.get("sprite")
        if isinstance(sprite, dict) and "collection" in sprite and "sprite" in sprite:
            found.append("%s/%s" % (sprite["collection"], sprite["sprite"]))
        for v in node.values():
            sprites_of(v, found)
    elif isinstance(node, list):
        for v in node:
            sprites_of(v, found)
    return found


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    art, scenes_dir, out, index = sys.argv[1:]
    with open(os.path.join(art, "manifest.json"), encoding="utf-8") as f:
        sprites = json.load(f)["sprites"]
    todo = [(k, (v["w"], v["h"])) for k, v in sorted(sprites.items())
            if os.path.isfile(os.path.join(art, k + ".svg"))]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        pictures = dict(pool.map(lambda t: bake(art, out, *t), todo))
    scenes = {}
    for name in sorted(os.listdir(scenes_dir)):
        m = re.match(r"(\d+)-.*\.json$", name)
        if m:
            with open(os.path.join(scenes_dir, name), encoding="utf-8") as f:
                keys = sprites_of(json.load(f), [])
            scenes[str(int(m.group(1)))] = sorted(k for k in set(keys) if k in pictures)
    write(os.path.join(out, "scenes.json"), json.dumps(scenes, sort_keys=True, separators=(",", ":")))
    write(index, json.dumps({"pixelsPerUnit": PIXELS_PER_UNIT, "folder": os.path.basename(out.rstrip("/")),
                             "pictures": pictures}, sort_keys=True, separators=(",", ":")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
