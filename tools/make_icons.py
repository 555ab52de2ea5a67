#!/usr/bin/env python3
"""The web page's icons, drawn from the game's own bike art.

    python3 tools/make_icons.py      # after tools/make_art.py; needs rsvg-convert (librsvg2-bin)

Writes web/icons/icon-192.png and icon-512.png (the favicon and the home-screen
icons of the web app manifest): the red bike on a sky-blue rounded square with
room around it, so that a launcher's mask never cuts the bike. They are drawn
as one SVG and rasterised by rsvg-convert, whose output is the same every run.
The page has no SVG icon: a browser parses an SVG favicon on the page's thread
as the game starts, tens of milliseconds on a phone.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIKE = os.path.join(ROOT, "data", "art", "bikes", "RedBike.svg")
OUT = os.path.join(ROOT, "web", "icons")
SIZE = 512
SKY, GROUND, OUTLINE = "#7cc6fe", "#4a9fd8", "#2b2d42"


def bike_inner():
    with open(BIKE, encoding="utf-8") as f:
        svg = f.read()
    m = re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)" viewBox="([^"]+)">(.*)</svg>\s*$', svg, re.S)
    if not m:
        sys.exit("make_icons: %s is not the SVG shape tools/make_art.py writes" % BIKE)
    return float(m.group(1)), float(m.group(2)), m.group(3), m.group(4)


def icon_svg():
    w, h, box, body = bike_inner()
    # The bike takes 76 % of the width, centred a little low, on a ground line.
    bw = SIZE * 0.76
    bh = bw * h / w
    x, y = (SIZE - bw) / 2, SIZE * 0.56 - bh / 2
    ground = y + bh - 4
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="0" y="0" width="%d" height="%d" rx="96" fill="%s"/>'
            '<path d="M 0 %.1f H %d V %d A 96 96 0 0 1 %d %d H 96 A 96 96 0 0 1 0 %d Z" fill="%s"/>'
            '<path d="M 56 %.1f L 456 %.1f" stroke="%s" stroke-width="8" stroke-linecap="round" opacity="0.4"/>'
            '<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%s">%s</svg></svg>\n'
            % (SIZE, SIZE, SIZE, SIZE, SIZE, SIZE, SKY, ground, SIZE, SIZE - 96, SIZE - 96, SIZE, SIZE - 96, GROUND,
               ground, ground, OUTLINE, x, y, bw, bh, box, body))


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "icon.svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(icon_svg())
        for px in (192, 512):
            png = os.path.join(OUT, "icon-%d.png" % px)
            try:
                subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), "-o", png, path], check=True)
            except FileNotFoundError:
                sys.exit("make_icons: no rsvg-convert; install librsvg2-bin (scripts/setup does)")


if __name__ == "__main__":
    main()
