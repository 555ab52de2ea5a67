"""Writes web/texts.js: the web page's own texts (the "web." keys of
data/lang/*.json) for the page to show before the game has loaded, in the
browser's language (web/shell.js picks it as the game does).
"""
import glob
import json
import os

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
texts = {}
for path in sorted(glob.glob("data/lang/*.json")):
    with open(path, encoding="utf-8") as f:
        texts[os.path.basename(path)[:-5]] = {k[4:]: v for k, v in json.load(f).items() if k.startswith("web.")}
with open("web/texts.js", "w", encoding="utf-8") as f:
    f.write("// Written by tools/make_web_texts.py from data/lang/*.json.\n")
    f.write("window.mgTexts = " + json.dumps(texts, ensure_ascii=False, indent=1, sort_keys=True) + ";\n")
print("make_web_texts: %d languages" % len(texts))
