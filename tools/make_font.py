"""Writes data/fonts/MotoRound-Bold.ttf and its licence: the rounded bold font of
Debian's fonts-comfortaa cut down to the letters the game's texts use
(data/lang/*.json, plus printable ASCII for texts made at run time: counts,
times, the title), so that one small font covers every language.

The font's licence reserves its name for the unchanged font, so the cut-down
copy carries a name of its own. Run with Debian's python3 (python3-fonttools);
the output is the same bytes for the same inputs (no time stamps).
"""
import glob
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
COPYRIGHT = "/usr/share/doc/fonts-comfortaa/copyright"
OUT = "data/fonts/MotoRound-Bold.ttf"
LICENCE = "data/fonts/LICENSE-MotoRound.txt"
FAMILY = "Moto Round"


def letters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(glob.glob("data/lang/*.json")):
        with open(path, encoding="utf-8") as f:
            for key, text in json.load(f).items():
                if not key.startswith(("voice.", "web.")):  # spoken, or drawn by the browser
                    chars.update(text)
    return sorted(chars)


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if not os.path.exists(SOURCE):
        sys.exit("make_font: %s is missing (scripts/setup installs fonts-comfortaa)" % SOURCE)
    font = TTFont(SOURCE, recalcTimestamp=False)
    cmap = font.getBestCmap()
    chars = letters()
    missing = [c for c in chars if ord(c) not in cmap]
    if missing:
        sys.exit("make_font: the font has no %s" % " ".join("U+%04X" % ord(c) for c in missing))
    opts = subset.Options()
    opts.layout_features = ["kern", "liga"]
    opts.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    opts.notdef_outline = True
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    for rec in font["name"].names:
        if rec.nameID in (1, 4):
            rec.string = FAMILY if rec.nameID == 1 else FAMILY + " Bold"
        elif rec.nameID == 3:
            rec.string = FAMILY + " Bold; subset for Moto Garage"
        elif rec.nameID == 6:
            rec.string = FAMILY.replace(" ", "") + "-Bold"
    font.save(OUT)
    with open(COPYRIGHT, encoding="utf-8") as f:
        notice = f.read()
    with open(LICENCE, "w", encoding="utf-8") as f:
        f.write("MotoRound-Bold.ttf: Comfortaa Bold by Johan Aakerlund, cut down to the letters\n"
                "the game uses and renamed as its licence asks of a modified font (its\n"
                "Reserved Font Name is \"Comfortaa\"). Made by tools/make_font.py from\n"
                "Debian's fonts-comfortaa; its copyright file follows.\n\n" + notice)
    print("make_font: %d letters, %d bytes" % (len(chars), os.path.getsize(OUT)))


main()
