"""A small client of headless Chromium's DevTools protocol, a static file server
on 127.0.0.1 and a PNG reader: what the web page's test and benchmark share.
Debian's chromium and python3-websocket only."""

import base64
import http.server
import json
import os
import shutil
import socketserver
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import websocket  # python3-websocket


class StaticServer:
    """Serves one folder on 127.0.0.1 at a free port, counting the bytes it sends
    and, for each file, what gzip makes of it (what a server that compresses sends)."""

    def __init__(self, folder, refuse=None):
        """refuse: a path prefix answered 404 as if its files were not there."""
        self.folder = os.path.abspath(folder)
        self.sent = {}  # path -> bytes sent
        self.missing = []  # paths asked for that are not there (a 404)
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                                  **{".wasm": "application/wasm", ".js": "text/javascript",
                                     ".data": "application/octet-stream", ".svg": "image/svg+xml",
                                     ".webmanifest": "application/manifest+json", ".webp": "image/webp"})

            def __init__(self, *a, **kw):
                super().__init__(*a, directory=server.folder, **kw)

            def send_head(self):
                if refuse and self.path.startswith(refuse):
                    self.send_error(404)
                    return None
                return super().send_head()

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def copyfile(self, source, outputfile):
                data = source.read()
                server.sent[self.path] = server.sent.get(self.path, 0) + len(data)
                outputfile.write(data)

            def send_error(self, code, *a, **kw):
                if code == 404:
                    server.missing.append(self.path)
                super().send_error(code, *a, **kw)

            def log_message(self, *a):
                pass

        class Threaded(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True
            allow_reuse_address = True

        self.httpd = Threaded(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium_binary():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium: install Debian's chromium package (scripts/web does)")


class Browser:
    """One headless Chromium with one page, driven over its DevTools socket."""

    def __init__(self, width=1280, height=720, timeout=60):
        self.profile = tempfile.mkdtemp(prefix="mg-chromium-")
        self.timeout = timeout
        # The browser's own autoplay policy: no flag that lets a page sound before a gesture.
        args = [chromium_binary(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--no-default-browser-check", "--disable-extensions",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--mute-audio", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-address=127.0.0.1",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if os.geteuid() == 0:  # Chromium's sandbox cannot run as root
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + timeout
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.time() > deadline:
                self.close()
                raise RuntimeError("chromium did not start its DevTools socket")
            time.sleep(0.05)
        with open(port_file) as f:
            port = int(f.readline())
        self.port = port
        targets = self._json("/json/list")
        page = next(t for t in targets if t.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=timeout,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        self.log = []  # the browser's own messages (Log domain): "level source text"
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Log.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  width=width, height=height, deviceScaleFactor=1, mobile=False)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _json(self, path):
        import urllib.request
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), timeout=10) as r:
            return json.loads(r.read())

    def send(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        method = msg.get("method", "")
        if method == "Runtime.consoleAPICalled":
            args = msg["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Log.entryAdded":
            e = msg["params"]["entry"]
            self.log.append("%s %s %s %s" % (e.get("level"), e.get("source"), e.get("text"), e.get("url", "")))
        elif method == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            self.console.append("exception: %s %s" % (d.get("text"), d.get("exception", {}).get("description", "")))
        self.events.append(method)

    def evaluate(self, expression):
        r = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise RuntimeError("page script failed: %s: %s %s" % (
                expression, d.get("text"), d.get("exception", {}).get("description", "")[:300]))
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout=None, what=None):
        """Polls a page expression until it is truthy; its value."""
        deadline = time.time() + (timeout or self.timeout)
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:  # the page is between documents
                value = None
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError("timed out waiting for %s; console: %s"
                                   % (what or expression, "\n".join(self.console[-20:])))
            time.sleep(0.05)

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def reload(self, bypass=True):
        """Reloads; returns once the new document is there (not while the old one lingers).
        bypass: past every cache, the service worker's too (as shift-reload)."""
        self.evaluate("window.mgOldDocument = true")
        self.send("Page.reload", ignoreCache=bypass)
        self.wait_for("document.readyState !== 'loading' && !window.mgOldDocument", what="the reloaded page")

    def screenshot(self):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        return base64.b64decode(data)

    def hide(self, hidden):
        """Minimises the browser's window (the page is hidden, as a tab in the
        background or a phone's app switcher makes it) or brings it back."""
        w = self.send("Browser.getWindowForTarget")["windowId"]
        self.send("Browser.setWindowBounds", windowId=w, bounds={"windowState": "minimized" if hidden else "normal"})

    def touch(self, kind, x=None, y=None):
        points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def close(self):
        try:
            if getattr(self, "ws", None):
                try:
                    self.send("Browser.close")
                except Exception:
                    pass
                self.ws.close()
        finally:
            if self.proc.poll() is None:
                self.proc.terminate()
                try:
                    self.proc.wait(10)
                except subprocess.TimeoutExpired:
                    self.proc.kill()
                    self.proc.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


class Tab(Browser):
    """Another page of a running Browser: same profile, so the same storage."""

    def __init__(self, browser, width=1280, height=720):
        self.browser = browser
        self.timeout = browser.timeout
        self.port = browser.port
        self.target = browser.send("Target.createTarget", url="about:blank", newWindow=True)["targetId"]
        self.ws = websocket.create_connection("ws://127.0.0.1:%d/devtools/page/%s" % (self.port, self.target),
                                              timeout=self.timeout, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  width=width, height=height, deviceScaleFactor=1, mobile=False)

    def close(self):
        self.ws.close()
        self.browser.send("Target.closeTarget", targetId=self.target)


class Image:
    """An 8-bit RGB or RGBA PNG, non-interlaced, as Chromium writes them."""

    def __init__(self, png):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        pos, idat = 8, b""
        while pos < len(png):
            length, kind = struct.unpack(">I4s", png[pos:pos + 8])
            body = png[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.w, self.h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("unsupported PNG (depth %d, colour %d)" % (depth, colour))
                self.bpp = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        stride = self.w * self.bpp
        rows, prev = [], bytearray(stride)
        for y in range(self.h):
            f = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                a = line[i - self.bpp] if i >= self.bpp else 0
                b = prev[i]
                c = prev[i - self.bpp] if i >= self.bpp else 0
                if f == 1:
                    line[i] = (line[i] + a) & 255
                elif f == 2:
                    line[i] = (line[i] + b) & 255
                elif f == 3:
                    line[i] = (line[i] + ((a + b) >> 1)) & 255
                elif f == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(bytes(line))
            prev = line
        self.rows = rows

    def at(self, x, y):
        row = self.rows[y]
        i = x * self.bpp
        return tuple(row[i:i + 3])

    def colours(self, step=8):
        """The distinct colours on a grid of every step-th pixel."""
        return {self.at(x, y) for y in range(0, self.h, step) for x in range(0, self.w, step)}

    def near(self, cx, cy, colour, tolerance, radius):
        """True when a pixel within radius of (cx, cy) is within tolerance of colour."""
        for y in range(max(0, cy - radius), min(self.h, cy + radius + 1)):
            for x in range(max(0, cx - radius), min(self.w, cx + radius + 1)):
                if all(abs(p - q) <= tolerance for p, q in zip(self.at(x, y), colour)):
                    return True
        return False
