#!/usr/bin/env python3
"""Writes SITE/sw.js from web/sw.js.in: the list of the page's files and a
version made of their contents, so that any change to any file is a new
version, and an unchanged page writes the very same sw.js (nothing to update).

usage: make_sw.py TEMPLATE SITE_DIR
"""
import hashlib
import json
import os
import sys


def main():
    template, site = sys.argv[1], sys.argv[2]
    files = []
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(folder, n), site).replace(os.sep, "/")
            if rel != "sw.js" and not rel.startswith("."):
                files.append(rel)
    digest = hashlib.sha256()
    for rel in files:
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    out = os.path.join(site, "sw.js")
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
