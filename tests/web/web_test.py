#!/usr/bin/python3
"""The web page in headless Chromium: served from 127.0.0.1, loaded, shot and
checked by simple pixel facts, the back-tyre stage played with touches to its
next button (recorded, and the recording replayed by the native game to the
same state), the settings found again after a reload and shared by tabs opened
at once without a lost update, and the autoplay demo
played through the whole game to the state the native bot ends in.

usage: web_test.py SITE_DIR [--shots DIR] [--native GAME]
  DIR gets web-*.png of what it saw; GAME is the native build's binary, which
  replays the page's recording and plays the bot's game headless beside it.
"""

import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, Image, StaticServer, Tab  # noqa: E402

W, H = 1280, 720  # the game's logical screen
AUDIO = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')"


class Page:
    """The game's page in one browser: where things are, touches, scenes."""

    def __init__(self, browser):
        self.b = browser

    def call(self, fn, *args):
        return self.b.evaluate("Module.ccall(%s, 'string', %s, %s)" % (
            json.dumps(fn), json.dumps(["string"] * len(args)), json.dumps(list(args))))

    def scene(self):
        return int(self.call("mg_web_where", ""))

    def where(self, name):
        """The object's middle in page pixels and whether it is active; None if absent."""
        parts = self.call("mg_web_where", name).split()
        if len(parts) < 4:
            return None
        x, y, active = float(parts[1]), float(parts[2]), parts[3] == "1"
        r = self.b.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        k = min(r[2] / W, r[3] / H)  # the letterbox: 16:9, centred
        ox, oy = r[0] + (r[2] - W * k) / 2, r[1] + (r[3] - H * k) / 2
        return (ox + x * k, oy + y * k, active)

    def setting(self, key):
        return self.b.evaluate("Module.ccall('mg_web_setting', 'number', ['string'], [%s])" % json.dumps(key))

    def wait_scene(self, n, timeout=20):
        self.b.wait_for("Module._mg_web_where && Module.ccall('mg_web_where', 'string', ['string'], [''])"
                        " === '%d'" % n, timeout=timeout, what="scene %d" % n)

    def wait_loaded(self, timeout=60):
        self.b.wait_for("window.mgFirstFrameAt", timeout=timeout, what="the game's first frame")

    def tap(self, name):
        at = self.where(name)
        assert at and at[2], "%s is not on the screen" % name
        self.b.touch("touchStart", at[0], at[1])
        time.sleep(0.05)
        self.b.touch("touchEnd")
        time.sleep(0.05)

    def drag(self, name, to_name, steps=20, midway=None):
        """Drags with one finger; midway(), if given, runs with the finger down halfway."""
        a, z = self.where(name), self.where(to_name)
        assert a and z, "no %s or %s" % (name, to_name)
        self.b.touch("touchStart", a[0], a[1])
        for i in range(1, steps + 1):
            k = i / steps
            self.b.touch("touchMove", a[0] + (z[0] - a[0]) * k, a[1] + (z[1] - a[1]) * k)
            time.sleep(0.02)  # the game sees the finger move over frames, as from a hand
            if midway and i == steps // 2:
                midway()
        time.sleep(0.05)
        self.b.touch("touchEnd")
        time.sleep(0.1)

    def tap_until(self, name, done, timeout=20, what=None):
        """Taps the object, again every half second, until done() holds: a button
        may wait for an entrance or a loading bar before it takes a tap."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            at = self.where(name)
            if at and at[2] and 0 <= at[0] <= W and 0 <= at[1] <= H:
                self.tap(name)
            for _ in range(5):
                if done():
                    return True
                time.sleep(0.1)
        return False

    def shot(self):
        # Two animation frames first, so the picture is of a frame drawn just now.
        self.b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
        return self.b.screenshot()


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def check(self, ok, what):
        print(("ok      " if ok else "FAILED  ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def not_blank(c, img, what):
    c.check(len(img.colours(step=8)) > 40, "%s: a whole picture, not a blank or flat one (%d colours)"
            % (what, len(img.colours(step=8))))


def page_state(browser):
    """The page's recording so far (None without ?record) and the game's state at
    that very frame, as the driver's --dump writes it."""
    got = browser.evaluate(
        "(() => { const rec = Module.mgRecording();"
        " const ok = Module.ccall('mg_web_dump', 'number', ['string'], ['/state.json']);"
        " return JSON.stringify([rec, ok ? Module.FS.readFile('/state.json', {encoding: 'utf8'}) : null]); })()")
    rec, state = json.loads(got)
    return rec, json.loads(state) if state else None


def native_state(native, args, folder):
    """The native game's state at the end of a headless run from a first launch."""
    out = os.path.join(folder, "native.json")
    settings = os.path.join(folder, "settings-%d.json" % time.monotonic_ns())
    r = subprocess.run([native, "--headless", "--settings", settings, "--dump", out] + args,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    if r.returncode != 0:
        raise RuntimeError("native %s: exit %d: %s" % (" ".join(args), r.returncode, r.stdout[-600:]))
    with open(out) as f:
        return json.load(f)


def differences(a, b, where=""):
    """Where two states differ, a few paths, for the failure message."""
    if type(a) is not type(b) or not isinstance(a, (dict, list)):
        return [] if a == b else ["%s: %s / %s" % (where or "/", json.dumps(a)[:80], json.dumps(b)[:80])]
    keys = sorted(set(a) | set(b)) if isinstance(a, dict) else range(max(len(a), len(b)))
    found = []
    for k in keys:
        in_a = k in a if isinstance(a, dict) else k < len(a)
        in_b = k in b if isinstance(b, dict) else k < len(b)
        if not (in_a and in_b):
            found.append("%s/%s: only in %s" % (where, k, "the page" if in_a else "the native run"))
        else:
            found += differences(a[k], b[k], "%s/%s" % (where, k))
        if len(found) >= 4:
            break
    return found


def arrow_colour():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "data", "art", "manifest.json")) as f:
        hexa = json.load(f).get("arrowColour", "#ff7a00").lstrip("#")
    return tuple(int(hexa[i:i + 2], 16) for i in (0, 2, 4))


def arrow_shown(c, page, img, what):
    at = page.where("Arrow")
    if not c.check(at is not None and at[2], "%s: the guide arrow is up" % what):
        return
    x, y = int(at[0]), int(at[1])
    c.check(img.near(x, y, arrow_colour(), 8, 14), "%s: the arrow's colour where the arrow is (%d,%d: %s)"
            % (what, x, y, img.at(min(x, img.w - 1), min(y, img.h - 1))))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def app_checks(c, site, keep):
    """The page as an app, in a browser of its own from a fresh profile: its
    manifest and icons, a worker that keeps an offline copy and takes a new
    version at the next start, storage kept, and a game that plays with the
    server stopped and the network cut."""
    scratch = tempfile.TemporaryDirectory(prefix="mg-web-app-")
    copy = os.path.join(scratch.name, "site")
    shutil.copytree(site, copy)  # a copy, for a new version of it below
    server = StaticServer(copy)
    browser = Browser(W, H)
    page = Page(browser)
    try:
        browser.send("Browser.grantPermissions", origin=server.url("").rstrip("/"), permissions=["durableStorage"])
        browser.navigate(server.url("index.html?ads=nofill&seed=1&scene=5"))
        page.wait_loaded()
        got = browser.send("Page.getAppManifest")
        manifest = json.loads(got.get("data") or "{}")
        icons = {i.get("sizes"): i.get("src") for i in manifest.get("icons", []) if i.get("type") == "image/png"}
        sizes = [png_size(os.path.join(copy, icons[k])) if k in icons else None for k in ("192x192", "512x512")]
        c.check(not got.get("errors") and manifest.get("name") == "Moto Garage" and manifest.get("short_name") and
                manifest.get("orientation") == "landscape" and manifest.get("start_url") and
                manifest.get("theme_color") and manifest.get("background_color") and
                sizes == [(192, 192), (512, 512)],
                "the app manifest: names, landscape, a start, colours, icons of 192 and 512 px (%s; %s)"
                % (sizes, got.get("errors")))
        c.check(browser.wait_for("navigator.serviceWorker.ready.then((r) => !!r.active)", timeout=60,
                                 what="the offline copy"), "a service worker keeps the page's offline copy")
        errors = browser.send("Page.getInstallabilityErrors").get("installabilityErrors")
        c.check(errors == [], "the browser finds the page installable (%s)" % errors)
        c.check(browser.wait_for("window.mgPersisted !== undefined && navigator.storage.persisted()", timeout=10,
                                 what="persistent storage"), "the page asked that its storage be kept, and it is")
        browser.reload(bypass=False)
        page.wait_loaded()
        c.check(browser.evaluate("!!navigator.serviceWorker.controller"), "after a reload the service worker is in control")

        # A new version on the server is fetched in the background; the page plays
        # on in the one it started with and takes the new one at its next start.
        with open(os.path.join(copy, "page.css"), "a") as f:
            f.write("/* a new version */\n")
        here = os.path.dirname(os.path.abspath(__file__))
        web = os.path.join(here, "..", "..", "web")
        subprocess.run([sys.executable, os.path.join(web, "make_sw.py"), os.path.join(web, "sw.js.in"), copy], check=True)
        # (bounded: a fetch made while the worker hands over may wait on it)
        css = ("Promise.race([fetch('page.css').then((r) => r.text()).then((t) => t.includes('a new version')),"
               " new Promise((done) => setTimeout(() => done(null), 5000))])")
        browser.reload(bypass=False)
        page.wait_loaded()
        # The browser looks for one after a start; here the test asks at once, and
        # waits until the new version is installed and waiting. (Here the browser
        # asks the server for the worker's script about a minute after the look
        # was asked for, whoever asks: the test waits long, in short looks.)
        browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => { r.update().catch(() => {}); })")
        try:
            waiting = browser.wait_for("navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)",
                                       timeout=150, what="the new version waiting")
        except TimeoutError:
            waiting = browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => 'not waiting: ' +"
                                       " (r.installing ? r.installing.state : 'none installing'))")
        old_css = browser.evaluate(css)
        # The browser lets a waiting version take over only once the old one has
        # nothing in hand: let this start finish its scene first, as a child's would.
        try:
            browser.wait_for("window.mgWholeSceneAt", timeout=60, what="the scene whole")
        except TimeoutError:
            pass
        # A loaded machine takes its time: the page gives the new version 10 s to
        # take over, then plays the old one until the takeover reloads it. Should the
        # old version still have had a request in hand, the start after takes it.
        starts, new_css = 0, False
        while new_css is not True and starts < 3:
            starts += 1
            browser.reload(bypass=False)
            browser.wait_for("window.mgFirstFrameAt", timeout=60, what="the next start")
            try:
                new_css = browser.wait_for(css, timeout=60, what="the new version in control")
            except TimeoutError:
                new_css = browser.evaluate(
                    "navigator.serviceWorker.getRegistration().then((r) => 'not taken: ' + JSON.stringify({"
                    " active: r && r.active && r.active.state, waiting: r && r.waiting && r.waiting.state,"
                    " installing: r && r.installing && r.installing.state}))")
        # The old copy goes as the new version activates, which may still be under
        # way as the page it took over starts: some 300 files to drop.
        try:
            browser.wait_for("caches.keys().then((k) => k.length === 1)", timeout=15, what="the old copy gone")
        except TimeoutError:
            pass
        caches = browser.evaluate("caches.keys()")
        c.check(waiting is True and old_css is False and new_css is True and len(caches) == 1,
                "a new version: fetched in the background, taken at the next start, the old copy gone (%s, %s, %s, %s; "
                "%d start(s))" % (waiting, old_css, new_css, caches, starts))

        c.check(not server.missing, "nothing the app asks for is missing (%s)" % server.missing[:3])

        # No server, no network: the page starts from its copy and plays.
        server.close()
        server = None
        browser.send("Network.enable")
        browser.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        browser.reload(bypass=False)
        page.wait_loaded()
        page.wait_scene(5)
        time.sleep(1.5)
        png = page.shot()
        keep("web-offline.png", png)
        img = Image(png)
        c.check(not browser.evaluate("navigator.onLine") and len(img.colours(step=8)) > 40,
                "offline, the server stopped: the page starts and draws the back tyre (%d colours)"
                % len(img.colours(step=8)))
        page.drag("TBPart1", "TyreBPart1")
        time.sleep(0.5)
        part, slot = page.where("TBPart1"), page.where("TyreBPart1")
        c.check(part and slot and math.hypot(part[0] - slot[0], part[1] - slot[1]) < 20,
                "offline: a part dragged onto its outline stays there")
    except Exception as e:
        c.check(False, "app: %s: %s" % (type(e).__name__, e))
        print("\n".join(browser.console[-20:]))
    finally:
        browser.close()
        if server:
            server.close()
        scratch.cleanup()


def baked_checks(c, site):
    """The pictures come baked (decoded by the browser off the page's thread), and
    a page whose baked pictures cannot be fetched draws the same scene from the SVGs."""
    shots = []
    for refuse in (None, "/baked/"):
        server = StaticServer(site, refuse=refuse)
        browser = Browser(W, H)
        try:
            browser.navigate(server.url("index.html?ads=nofill&seed=5&scene=1"))
            browser.wait_for("window.mgWholeSceneAt", timeout=90, what="the selection scene whole")
            time.sleep(1.0)  # its entrance tweens done
            shots.append(Image(browser.screenshot()))
            baked = [p for p in server.sent if p.startswith("/baked/")]
            if refuse:
                c.check(not baked and any(p.startswith("/baked/") for p in server.missing),
                        "pictures: with the baked ones refused, the page asked for them and went on")
            else:
                c.check(len(baked) >= 5 and not server.missing, "pictures: the scene's pictures came baked (%d)" % len(baked))
        except Exception as e:
            c.check(False, "pictures (%s refused): %s: %s" % (refuse, type(e).__name__, e))
        finally:
            browser.close()
            server.close()
    # A larger screen: the baked pictures stand in while the SVGs are made at its size.
    server = StaticServer(site)
    browser = Browser(1920, 1080)
    try:
        browser.navigate(server.url("index.html?ads=nofill&seed=5&scene=1"))
        browser.wait_for("window.mgWholeSceneAt", timeout=90, what="the selection scene whole at 1920 x 1080")
        img = Image(browser.screenshot())
        baked = [p for p in server.sent if p.startswith("/baked/")]
        c.check(len(baked) >= 5 and img.w == 1920 and len(img.colours(step=8)) > 40,
                "pictures: on a 1920 x 1080 screen the baked ones stand in and the scene is made whole at its size")
    except Exception as e:
        c.check(False, "pictures at 1920 x 1080: %s: %s" % (type(e).__name__, e))
    finally:
        browser.close()
        server.close()
    if len(shots) == 2:
        a, b = shots
        points = [(x, y) for y in range(8, a.h, 16) for x in range(8, a.w, 16)]
        near = sum(1 for x, y in points if max(abs(p - q) for p, q in zip(a.at(x, y), b.at(x, y))) <= 24)
        c.check(near >= 0.9 * len(points), "pictures: the baked scene looks as the SVGs draw it (%d of %d points alike)"
                % (near, len(points)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--shots")
    ap.add_argument("--native")
    ap.add_argument("--app-only", action="store_true", help="only the checks of the page as an app")
    args = ap.parse_args()
    for f in ("index.html", "motogarage.js", "motogarage.wasm", "motogarage.data"):
        if not os.path.exists(os.path.join(args.site, f)):
            print("no %s in %s: build it with scripts/web" % (f, args.site))
            return 1

    def keep(name, png):
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            with open(os.path.join(args.shots, name), "wb") as f:
                f.write(png)

    c = Checks()
    app_checks(c, args.site, keep)
    if not args.app_only:
        baked_checks(c, args.site)
    if args.app_only:
        print("%d passed, %d failed" % (c.passed, c.failed))
        return 0 if c.failed == 0 else 1
    scratch = tempfile.TemporaryDirectory(prefix="mg-web-")
    server = StaticServer(args.site)
    browser = Browser(W, H)
    page = Page(browser)
    try:
        # A loading bar while the data downloads; the game once it is in.
        # The play is recorded, as a parent would record "it got stuck here".
        browser.navigate(server.url("index.html?ads=nofill&seed=5&record=1"))
        page.wait_loaded()
        c.check(browser.evaluate("document.body.classList.contains('running') &&"
                                 " getComputedStyle(document.getElementById('loading')).display === 'none' &&"
                                 " document.getElementById('loading').getAttribute('aria-valuenow') === '100'"),
                "the loading bar filled and gave way to the game")
        time.sleep(1.5)  # the home scene's art, and its buttons' entrance

        # Home: the scene fills a 16:9 page to its corners.
        png = page.shot()
        keep("web-home.png", png)
        img = Image(png)
        not_blank(c, img, "home")
        corners = [img.at(2, 2), img.at(img.w - 3, 2), img.at(2, img.h - 3), img.at(img.w - 3, img.h - 3)]
        c.check(all(p != (0, 0, 0) for p in corners), "home: fills the page to its corners %s" % corners)
        c.check(browser.evaluate("document.scrollingElement.scrollHeight <= innerHeight &&"
                                 " getComputedStyle(document.body).touchAction === 'none'"),
                "the page neither scrolls nor lets a finger pan or zoom it")

        # The home scene's scrolling background logs every frame: to the page's log.
        logged = browser.evaluate("Module.mgLog()")
        c.check("X1 :" in logged and not any("X1 :" in l for l in browser.console),
                "the game's every-frame lines go to the page's log, not the browser's console")

        # Sound starts inside the first tap, under the browser's own autoplay policy:
        # no sound context before it (one made earlier would be held, with a warning).
        before_tap = browser.evaluate(AUDIO)

        # A first launch: the logo, then the consent panel until a grown-up answers it.
        panel_up = lambda: (page.where("NoBtn") or (0, 0, False))[2]  # noqa: E731
        c.check(page.tap_until("NoBtn", lambda: not panel_up(), timeout=30), "home: the consent panel answered by a tap")
        c.check(before_tap == "none" and browser.wait_for(AUDIO + " === 'running'", timeout=5) and
                browser.wait_for("Module._mg_web_music_playing()", timeout=5),
                "sound starts with the first tap, the home's music with it (before it: %s)" % before_tap)
        c.check(browser.wait_for("Module.mgAwake()", timeout=5), "the screen is kept on while the game is shown")

        # A hidden tab falls silent at once (it gets no frame to notice in) and lets
        # the screen sleep; shown again, both come back.
        browser.hide(True)
        hidden = browser.wait_for("document.visibilityState === 'hidden' && %s === 'suspended' && !Module.mgAwake()"
                                  % AUDIO, timeout=5, what="silence in a hidden tab")
        browser.hide(False)
        shown = browser.wait_for("document.visibilityState === 'visible' && %s === 'running' && Module.mgAwake()"
                                 % AUDIO, timeout=5, what="sound in the tab shown again")
        c.check(hidden and shown, "a hidden tab: sound stops and the screen may sleep; shown again, both come back")

        # Selection, through its loading gate, with the arrow over the bikes.
        page.tap_until("Play", lambda: page.scene() == 1)
        page.wait_scene(1)
        # The gate's button shows once its bar is full, and goes with the panel when tapped.
        gate_up = lambda: (page.where("GateNextBtn") or (0, 0, False))[2]  # noqa: E731
        deadline = time.time() + 20
        while not gate_up() and time.time() < deadline:
            time.sleep(0.1)
        c.check(gate_up() and page.tap_until("GateNextBtn", lambda: not gate_up()),
                "selection: through the loading gate by a tap")
        time.sleep(1.5)  # the bikes' entrance
        png = page.shot()
        keep("web-selection.png", png)
        img = Image(png)
        not_blank(c, img, "selection")
        arrow_shown(c, page, img, "selection")

        # The back tyre stage, played with a finger: five parts onto their outlines.
        shown = [n for n in ("Bike1", "Bike2", "Bike3", "Bike4", "Bike5")
                 if page.where(n) and 0 < page.where(n)[0] < W]
        page.tap_until(shown[0] if shown else "Bike1", lambda: page.scene() == 5)  # the bike in view
        page.wait_scene(5)
        time.sleep(1.5)
        png = page.shot()
        keep("web-backtyre.png", png)
        before = Image(png)
        not_blank(c, before, "back tyre")

        def holding():  # the part travels under the finger
            part = page.where("TBPart1")
            img = Image(page.shot())
            # The tyre is a ring: its band, about 108 pixels out from its middle, in 24 directions.
            ring = [(int(part[0] + 108 * math.cos(a * math.pi / 12)), int(part[1] + 108 * math.sin(a * math.pi / 12)))
                    for a in range(24)]
            changed = sum(1 for x, y in ring if 0 <= x < img.w and 0 <= y < img.h and img.at(x, y) != before.at(x, y))
            c.check(changed >= 18, "back tyre: the part is drawn where the finger has taken it (%d of 24 changed)"
                    % changed)
        for i in range(1, 6):
            page.drag("TBPart%d" % i, "TyreBPart%d" % i, midway=holding if i == 1 else None)
        keep("web-backtyre-done.png", page.shot())
        # The next button slides in once the tyre is whole, and takes a tap when it is there.
        c.check(page.tap_until("NextBtn", lambda: page.scene() == 6, timeout=20),
                "back tyre: played by touch to its next button, on to the front tyre (scene %d)" % page.scene())

        # The recording so far, replayed headless by the native game, reaches the
        # state the page is in: every touch, frame for frame.
        rec, state = page_state(browser)
        c.check(rec is not None and "\ndown " in rec and browser.evaluate("!!document.getElementById('recording')"),
                "the page records the touches as a script, with a link to save it")
        if args.native and rec and state:
            script = os.path.join(scratch.name, "recording.txt")
            with open(script, "w") as f:
                f.write(rec)
            replayed = native_state(args.native, ["--seed", "5", "--ads", "nofill", "--script", script], scratch.name)
            diff = differences(state, replayed)
            c.check(not diff and state["scene"] == 6, "the recording replays headless to the page's state (frame %s): %s"
                    % (state.get("frame"), "; ".join(diff) or "equal"))

        # The browser's back button stays in the game and reaches it as the back key.
        url = browser.evaluate("location.href")
        browser.evaluate("history.back()")
        time.sleep(0.5)
        c.check(browser.evaluate("location.href") == url and page.scene() == 6 and
                browser.evaluate("window.mgBackPresses || 0") >= 1,
                "the browser's back stays on the page and is the game's back key")

        # Settings: the launch was counted and stored; a reload finds it and counts one more.
        launches = page.setting("rating.launches")
        browser.wait_for("Module.mgSaved >= 1", timeout=10, what="the settings stored")
        browser.reload()
        page.wait_loaded()
        c.check(launches >= 1 and page.setting("rating.launches") == launches + 1,
                "settings kept across a reload (launches %s, then %s)" % (launches, page.setting("rating.launches")))
        # Two more tabs opened at once, each counting its launch in the storage they
        # share with this one: neither undoes the other's count.
        launches = page.setting("rating.launches")
        tabs = [Tab(browser, W, H) for _ in range(2)]
        for t in tabs:
            t.navigate(server.url("index.html?ads=nofill&seed=5"))
        for t in tabs:
            Page(t).wait_loaded()
            t.wait_for("Module.mgSaved >= 1", timeout=10, what="the second tab's settings stored")
        counted = [Page(t).setting("rating.launches") for t in tabs]
        for t in tabs:
            t.close()
        browser.reload()
        page.wait_loaded()
        c.check(page.setting("rating.launches") == launches + 3,
                "two tabs opened at once: every launch counted (%s, the tabs %s, then %s)"
                % (launches, counted, page.setting("rating.launches")))
        # Portrait: the turn-your-device picture; landscape again: the game.
        browser.send("Emulation.setDeviceMetricsOverride", width=H // 2, height=W // 2,
                     deviceScaleFactor=1, mobile=False)
        time.sleep(0.3)
        png = page.shot()
        keep("web-portrait.png", png)
        c.check(browser.evaluate("getComputedStyle(document.getElementById('turn')).display") == "flex",
                "portrait: the page asks to turn the device")
        browser.send("Emulation.setDeviceMetricsOverride", width=W + 320, height=H,
                     deviceScaleFactor=1, mobile=False)
        time.sleep(0.8)
        img = Image(page.shot())
        c.check(browser.evaluate("getComputedStyle(document.getElementById('turn')).display") == "none" and
                img.at(20, H // 2) == (0, 0, 0) and img.at(img.w - 20, H // 2) == (0, 0, 0) and
                img.at(img.w // 2, H // 2) != (0, 0, 0),
                "a wider page: the game letterboxed at 16:9 between black bars")
        browser.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1, mobile=False)
        time.sleep(0.5)

        # The exit dialog's Yes: the page cannot close, so the sound stops and a card
        # says goodbye, with a button that plays again. (No first: the sound is on.)
        def dialog_up():  # it slides away when answered
            at = page.where("ExitDialog")
            return at and at[2] and 0 <= at[0] <= W
        page.wait_scene(0)

        def open_dialog():
            # The back key rests while the logo is over the menu: pressed again
            # until the menu is there to answer it.
            deadline = time.time() + 15
            while not dialog_up() and time.time() < deadline:
                browser.evaluate("Module._mg_web_back()")
                time.sleep(0.4)
            time.sleep(0.5)  # its entrance
        open_dialog()
        c.check(page.tap_until("NoExit", lambda: not dialog_up()) and
                browser.wait_for(AUDIO + " === 'running'", timeout=5), "home: the exit dialog's No plays on, with sound")
        open_dialog()
        page.tap("YesBtn")
        bye = browser.wait_for("!document.getElementById('bye').hidden && %s === 'suspended' &&"
                               " document.getElementById('bye').innerText.trim()" % AUDIO, timeout=10, what="the card")
        frames = browser.evaluate("Module.ccall('mg_web_frame_times', 'string', [], [])")
        time.sleep(0.3)
        png = page.shot()
        keep("web-bye.png", png)
        c.check(bye.startswith("BYE!") and not browser.evaluate("Module.mgAwake()") and
                browser.evaluate("Module.ccall('mg_web_frame_times', 'string', [], [])") == frames,
                "the exit dialog's Yes: silence, no more frames, and the card saying %r" % bye)
        r = browser.evaluate("(() => { const r = document.getElementById('again').getBoundingClientRect();"
                             " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        browser.evaluate("window.mgOldDocument = true")
        browser.touch("touchStart", r[0], r[1])
        browser.touch("touchEnd")
        browser.wait_for("!window.mgOldDocument && window.mgFirstFrameAt", timeout=60, what="the game again")
        c.check(page.scene() == 0, "the card's button plays again")

        # A scene file found broken only as it is loaded to be played (the page holds
        # each scene to its stage then, not every scene before the first frame): the
        # game stops there, silent, with what it said on the page.
        browser.evaluate("Module.FS.writeFile('/data/scenes/01-selection.json', '{\"objects\": [')")
        stopped = lambda: browser.evaluate("!document.getElementById('failed').hidden")  # noqa: E731
        page.tap_until("Play", stopped, timeout=30)
        text = browser.evaluate("document.getElementById('failed').textContent")
        frames = browser.evaluate("Module.ccall('mg_web_frame_times', 'string', [], [])")
        time.sleep(0.3)
        if (page.where("Play") or (0, 0, False))[2]:
            page.tap("Play")  # a tap after it opens no sound
        c.check(stopped() and "invalid data: /data/scenes/01-selection.json: not valid JSON" in text and
                "address" not in text and not browser.evaluate("Module.mgAwake()") and
                not browser.evaluate("Module._mg_web_music_playing()") and
                browser.evaluate("Module.ccall('mg_web_frame_times', 'string', [], [])") == frames,
                "a scene found broken as it loads: no more frames, silence, the screen free to sleep, and the page"
                " saying %r" % text)

        # A query the game refuses: its message on the page, not a loading bar that stops.
        for query, words in (("scene=99", ["scene", "99"]), ("autoplay=1&speed=0", ["speed", "0"])):
            browser.navigate(server.url("index.html?" + query))
            text = browser.wait_for("!document.getElementById('failed').hidden &&"
                                    " getComputedStyle(document.getElementById('loading')).display === 'none' &&"
                                    " document.getElementById('failed').textContent", timeout=30,
                                    what="the message for ?" + query)
            c.check(all(w in text for w in words), "?%s: the page says %r" % (query, text))

        # The demo: from a first launch the bot plays the whole game on the page, 40
        # of its frames to each one drawn, and ends in the state the native bot does.
        # Away from the game first, so that its last save lands before storage is cleared.
        browser.navigate("about:blank")
        browser.wait_for("location.href === 'about:blank' && document.readyState === 'complete'", what="a blank page")
        # No warnings of the browser's own about the page (sound before a gesture, a
        # missing file), and nothing asked for that is not there. (The software GL's
        # notes on reading pixels back are the screenshots'; SDL's sound still uses
        # the older of the browser's two ways to feed it.)
        complaints = [l for l in browser.log if l.startswith(("warning", "error")) and "GL Driver Message" not in l
                      and " console-api " not in l and "ScriptProcessorNode is deprecated" not in l]
        c.check(not complaints and not server.missing, "the browser had nothing to say of the page: %s %s"
                % (complaints[:3], server.missing[:3]))
        # The browser's own policy holds a page's sound until a gesture, as a phone's does.
        c.check(browser.evaluate("(() => { const a = new AudioContext(); const s = a.state; a.close(); return s; })()")
                == "suspended", "the browser holds sound made before a gesture (its own autoplay policy)")
        browser.send("Storage.clearDataForOrigin", origin=server.url("").rstrip("/"), storageTypes="all")
        browser.console.clear()
        browser.navigate(server.url("index.html?autoplay=1&colour=2&seed=3&speed=40&dump=1"))
        page.wait_loaded()
        page.wait_scene(8, timeout=120)
        time.sleep(1.5)  # its pictures drawn for the first time
        png = page.shot()
        keep("web-demo-workshop.png", png)
        not_blank(c, Image(png), "the demo in the workshop")
        ended = lambda: any(l.startswith("autoplay: back home") or l.startswith("autoplay: did not finish")  # noqa: E731
                            for l in browser.console)
        deadline = time.time() + 600
        while not ended() and time.time() < deadline:
            browser.evaluate("0")  # takes in the page's console lines
            time.sleep(0.5)
        stages = [l for l in browser.console if l.startswith("autoplay: stage ")]
        c.check("autoplay: back home, game state reset" in browser.console and len(stages) == 20 and
                not browser.evaluate("Module._mg_web_demo_playing()"),
                "the demo played the whole game twice and came back home (%d stages: home, nine twice, home)" % len(stages))
        if args.native:
            # The page wrote its state at the demo's end, as the driver's --dump does at exit.
            state = json.loads(browser.evaluate("Module.FS.readFile('/state.json', {encoding: 'utf8'})"))
            played = native_state(args.native, ["--autoplay", "--seed", "3", "--autoplay-colour", "2"], scratch.name)
            diff = differences(state, played)
            c.check(not diff, "the demo ends in the native bot's state (frame %s): %s"
                    % (state.get("frame"), "; ".join(diff) or "equal"))
        # Then the page is the game a finger plays.
        c.check(page.tap_until("Play", lambda: page.scene() == 1, timeout=20),
                "after the demo a finger plays: Play leads to the bike selection")

    except Exception as e:  # a step that could not run is a failure, with what the page said
        c.check(False, "%s: %s" % (type(e).__name__, e))
        print("\n".join(browser.console[-20:]))
    finally:
        browser.close()
        server.close()
        scratch.cleanup()
    print("%d passed, %d failed" % (c.passed, c.failed))
    return 0 if c.failed == 0 and c.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
