#!/usr/bin/python3
"""The web page beside an empty SDL2 page built and loaded the same way, in
headless Chromium: bytes to download (as served, and gzip-compressed as a
compressing server sends them), cold loads in fresh profiles (first frame, first
whole scene, where the start goes) as they are and with the CPU throttled 4x,
and our own work per frame while the back-tyre stage is played by touch, as it
is and throttled.

usage: bench_web.py BUILD_WEB_DIR [--runs N]     (scripts/web bench runs it)
"""

import argparse
import gzip
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser, StaticServer  # noqa: E402
from web_test import Page  # noqa: E402


def page_bytes(server):
    """The page's files asked for, each counted once (the service worker fetches
    them all again for its offline copy after the start): as served and gzipped."""
    raw = packed = 0
    for path in list(server.sent):  # (the offline copy may be fetching meanwhile)
        with open(os.path.join(server.folder, path.split("?")[0].lstrip("/")), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


STEPS = ("script", "compiled", "data", "loaded", "main")


def cold_load(server, page, throttle=1):
    """One load in a browser of its own with a fresh profile (nothing cached, no
    service worker): the first frame, the first whole scene and when each step of
    the start was done, in ms from the navigation; the bytes sent."""
    browser = Browser()
    try:
        if throttle > 1:
            browser.send("Emulation.setCPUThrottlingRate", rate=throttle)
        server.sent.clear()
        browser.navigate(server.url("index.html?ads=nofill" if page == "game" else "index.html"))
        ms = browser.wait_for("window.mgFirstFrameAt", timeout=120)
        whole = browser.wait_for("window.mgWholeSceneAt || (typeof Module._mg_web_where !== 'function' &&"
                                 " window.mgFirstFrameAt)", timeout=120)
        marks = json.loads(browser.evaluate("JSON.stringify(window.mgMarks || {})"))
        # The scene in view drawn whole (its hidden pictures may come later), where the page says so.
        marks["inview"] = browser.evaluate("window.mgSceneInViewAt || window.mgWholeSceneAt")
        return (ms, whole, marks), page_bytes(server)
    finally:
        browser.close()


MEMORY = ("[typeof HEAP8 !== 'undefined' ? HEAP8.length : -1,"
          " performance.memory ? performance.memory.usedJSHeapSize : -1].join(' ')")


def memory(browser):
    """The WebAssembly memory (it only grows, so this is its peak) and the JS heap in use, in bytes."""
    wasm, js = browser.evaluate(MEMORY).split()
    return int(float(wasm)), int(float(js))


def frames(browser):
    n, avg, p99, worst = browser.evaluate("Module.ccall('mg_web_frame_times', 'string', [], [])").split()
    return int(n), float(avg), float(p99), float(worst)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    game = StaticServer(os.path.join(args.build, "site"))
    empty = StaticServer(os.path.join(args.build, "empty"))
    loads = {(p, t): [] for p in ("game", "empty") for t in (1, 4)}
    sizes = {}
    for _ in range(args.runs):  # alternately, so that both see the same machine
        for throttle in (1, 4):
            for name, server in (("empty", empty), ("game", game)):
                ms, size = cold_load(server, name, throttle)
                loads[(name, throttle)].append(ms)
                sizes[name] = size
    browser = Browser()
    try:
        def first_frame(browser, server, name):
            browser.navigate(server.url("index.html?ads=nofill" if name == "game" else "index.html"))
            browser.wait_for("window.mgFirstFrameAt", timeout=60)
        # The empty page's frames over a few seconds.
        first_frame(browser, empty, "empty")
        time.sleep(0.5)
        browser.evaluate("Module.ccall('mg_web_reset_frame_times', null, [], [])")
        time.sleep(5)
        empty_frames = frames(browser)
        empty_memory = memory(browser)

        # The game's: the back-tyre stage from its first frame to its next button,
        # as it is and with the CPU throttled 4x (a mid-range phone).
        page = Page(browser)
        stage = {}
        for throttle in (1, 4):
            browser.navigate("about:blank")
            browser.wait_for("location.href === 'about:blank'")
            browser.send("Emulation.setCPUThrottlingRate", rate=throttle)
            browser.navigate(game.url("index.html?ads=nofill&scene=5"))
            page.wait_loaded()
            page.wait_scene(5)
            time.sleep(1.5 * throttle)
            browser.evaluate("Module.ccall('mg_web_reset_frame_times', null, [], [])")
            t0 = time.time()
            for i in range(1, 6):
                page.drag("TBPart%d" % i, "TyreBPart%d" % i)
            deadline = time.time() + 20 * throttle  # the next button's entrance, then the stage is done
            while time.time() < deadline:
                nb = page.where("NextBtn")
                if nb and nb[2] and 0 <= nb[0] <= 1280 and 0 <= nb[1] <= 720:
                    break
                time.sleep(0.1)
            time.sleep(1)
            stage_seconds = time.time() - t0
            game_frames = frames(browser)
            # And on through the next button into the next stage, whose art is made then.
            page.tap_until("NextBtn", lambda: page.scene() == 6, timeout=20 * throttle)
            time.sleep(1)
            stage[throttle] = (game_frames, stage_seconds, frames(browser))
            if throttle == 1:
                game_memory = memory(browser)
        browser.send("Emulation.setCPUThrottlingRate", rate=1)
    finally:
        browser.close()
        game.close()
        empty.close()

    med = lambda key, i: statistics.median(x[i] for x in loads[key])  # noqa: E731
    (graw, gzip_g), (eraw, gzip_e) = sizes["game"], sizes["empty"]
    mb = 1024 * 1024
    print("web page benchmark, headless Chromium (software WebGL), median of %d cold loads, each in a fresh"
          " profile; \"throttled\": the CPU slowed 4x, as a mid-range phone" % args.runs)
    print("| | game | empty SDL2 page | goal |")
    print("|---|---|---|---|")
    print("| bytes to download, as served | %.2f MB | %.2f MB | |" % (graw / mb, eraw / mb))
    print("| bytes to download, gzip | %.2f MB | %.2f MB | game within 3 MB beyond the empty page (%.2f MB beyond) |"
          % (gzip_g / mb, gzip_e / mb, (gzip_g - gzip_e) / mb))
    for t, label in ((1, "cold"), (4, "cold, throttled")):
        g, e, gw = med(("game", t), 0), med(("empty", t), 0), med(("game", t), 1)
        gv = statistics.median(x[2]["inview"] for x in loads[("game", t)])
        goal = "first frame within 2x (%.2fx), whole scene within 600 ms" % (g / e if e else 0) if t == 1 else \
            "whole scene within 2 s (%.2fx the empty page's first frame)" % (g / e if e else 0)
        print("| first frame (the first scene whole in view / with every picture it may show made), %s |"
              " %.0f ms (%.0f / %.0f ms) | %.0f ms | %s |" % (label, g, gv, gw, e, goal))
    for t, label in ((1, "cold"), (4, "cold, throttled")):
        steps = []
        for step in STEPS:
            for name in ("game", "empty"):
                got = [x[2][step] for x in loads[(name, t)] if step in x[2]]
                steps.append("%.0f" % statistics.median(got) if got else "-")
        print("| where the start goes, %s: script asked for / program compiled / data in / all loaded / main"
              " starts (ms) | %s | %s | |" % (label, " / ".join(steps[0::2]), " / ".join(steps[1::2])))
    for t, label in ((1, ""), (4, ", throttled")):
        (gf, secs, cf) = stage[t]
        print("| own work per frame in a stage%s, average / 99th percentile / worst | %.2f / %.2f / %.2f ms"
              " (%d frames, %.1f s stage) | %s | worst under 8 ms |"
              % (label, gf[1], gf[2], gf[3], gf[0], secs,
                 "%.2f / %.2f / %.2f ms" % empty_frames[1:] if t == 1 else ""))
        print("| the same, through the next button into the next stage%s | %.2f / %.2f / %.2f ms (%d frames) | | |"
              % (label, cf[1], cf[2], cf[3], cf[0]))
    print("| memory: WebAssembly heap at its peak / JS heap in use | %.1f MB / %.1f MB | %.1f MB / %.1f MB | |"
          % (game_memory[0] / mb, game_memory[1] / mb, empty_memory[0] / mb, empty_memory[1] / mb))
    return 0


if __name__ == "__main__":
    sys.exit(main())
