#!/usr/bin/python3
"""The web page beside an empty SDL2 page built and loaded the same way, in one
run of headless Chromium: bytes to download (as served, and gzip-compressed as a
compressing server sends them), time to first frame, and our own work per frame
while the back-tyre stage is played by touch.

usage: bench_web.py BUILD_WEB_DIR [--runs N]     (scripts/web bench runs it)
"""

import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser, StaticServer  # noqa: E402
from web_test import Page  # noqa: E402


def page_bytes(server):
    raw = sum(server.sent.values())
    packed = 0
    for path in server.sent:
        with open(os.path.join(server.folder, path.split("?")[0].lstrip("/")), "rb") as f:
            packed += len(gzip.compress(f.read(), 9))
    return raw, packed


def first_frame(browser, server, page):
    server.sent.clear()
    browser.navigate("about:blank")
    browser.wait_for("location.href === 'about:blank'")
    browser.navigate(server.url("index.html?ads=nofill" if page == "game" else "index.html"))
    ms = browser.wait_for("window.mgFirstFrameAt", timeout=60)
    whole = browser.wait_for("window.mgWholeSceneAt || (typeof Module._mg_web_where !== 'function' &&"
                             " window.mgFirstFrameAt)", timeout=60)
    return (ms, whole), page_bytes(server)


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
    browser = Browser()
    try:
        loads = {"game": [], "empty": []}
        sizes = {}
        for _ in range(args.runs):  # alternately, so that both see the same machine
            for name, server in (("empty", empty), ("game", game)):
                ms, size = first_frame(browser, server, name)
                loads[name].append(ms)
                sizes[name] = size

        # The empty page's frames over a few seconds.
        first_frame(browser, empty, "empty")
        time.sleep(0.5)
        browser.evaluate("Module.ccall('mg_web_reset_frame_times', null, [], [])")
        time.sleep(5)
        empty_frames = frames(browser)
        empty_memory = memory(browser)

        # The game's: the back-tyre stage from its first frame to its next button.
        page = Page(browser)
        browser.navigate(game.url("index.html?ads=nofill&scene=5"))
        page.wait_loaded()
        page.wait_scene(5)
        time.sleep(1.5)
        browser.evaluate("Module.ccall('mg_web_reset_frame_times', null, [], [])")
        t0 = time.time()
        for i in range(1, 6):
            page.drag("TBPart%d" % i, "TyreBPart%d" % i)
        deadline = time.time() + 20  # the next button's entrance, then the stage is done
        while time.time() < deadline:
            nb = page.where("NextBtn")
            if nb and nb[2] and 0 <= nb[0] <= 1280 and 0 <= nb[1] <= 720:
                break
            time.sleep(0.1)
        time.sleep(1)
        stage_seconds = time.time() - t0
        game_frames = frames(browser)
        # And on through the next button into the next stage, whose art is made then.
        page.tap_until("NextBtn", lambda: page.scene() == 6, timeout=20)
        time.sleep(1)
        change_frames = frames(browser)
        game_memory = memory(browser)
    finally:
        browser.close()
        game.close()
        empty.close()

    g, e = statistics.median(x[0] for x in loads["game"]), statistics.median(x[0] for x in loads["empty"])
    gw = statistics.median(x[1] for x in loads["game"])
    (graw, gzip_g), (eraw, gzip_e) = sizes["game"], sizes["empty"]
    mb = 1024 * 1024
    print("web page benchmark, headless Chromium (software WebGL), median of %d loads" % args.runs)
    print("| | game | empty SDL2 page | goal |")
    print("|---|---|---|---|")
    print("| bytes to download, as served | %.2f MB | %.2f MB | |" % (graw / mb, eraw / mb))
    print("| bytes to download, gzip | %.2f MB | %.2f MB | game within 3 MB beyond the empty page (%.2f MB beyond) |"
          % (gzip_g / mb, gzip_e / mb, (gzip_g - gzip_e) / mb))
    print("| time to first frame (first whole scene) | %.0f ms (%.0f ms) | %.0f ms | within 2x (%.2fx) |"
          % (g, gw, e, g / e if e else 0))
    print("| own work per frame, average / 99th percentile / worst | %.2f / %.2f / %.2f ms (%d frames, %.1f s stage) "
          "| %.2f / %.2f / %.2f ms | worst under 8 ms |"
          % (game_frames[1], game_frames[2], game_frames[3], game_frames[0], stage_seconds,
             empty_frames[1], empty_frames[2], empty_frames[3]))
    print("| the same, through the next button into the next stage | %.2f / %.2f / %.2f ms (%d frames) | | |"
          % (change_frames[1], change_frames[2], change_frames[3], change_frames[0]))
    print("| memory: WebAssembly heap at its peak / JS heap in use | %.1f MB / %.1f MB | %.1f MB / %.1f MB | |"
          % (game_memory[0] / mb, game_memory[1] / mb, empty_memory[0] / mb, empty_memory[1] / mb))
    return 0


if __name__ == "__main__":
    sys.exit(main())
