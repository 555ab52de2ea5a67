// The page around the game: the loading bar, the file system the settings live
// in, sound after the first tap, the back gesture, and a page that never scrolls
// or zooms under a finger. window.mgPage says which script to load.
"use strict";
(function () {
  const page = window.mgPage || { script: "motogarage.js", game: true };
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");

  // The page's query becomes the game's command line: ?scene=5&ads=nofill gives
  // --scene 5 --ads nofill. Only these options, and only plain values. ?autoplay
  // shows the game played by its bot (colour=N the bike it picks, speed=N its
  // frames to each one drawn; with ?dump its end state is written to /state.json);
  // ?record records the play for a headless replay.
  const options = {
    scene: (v) => ["--scene", v], ads: (v) => ["--ads", v], seed: (v) => ["--seed", v],
    offline: () => ["--offline"], autoplay: () => ["--autoplay"],
    colour: (v) => ["--autoplay-colour", v], speed: (v) => ["--autoplay-speed", v],
    record: () => ["--record", "/recording.txt"], dump: () => ["--dump", "/state.json"],
  };
  function argumentsOf(search) {
    const args = [];
    for (const [k, v] of new URLSearchParams(search)) {
      if (!Object.prototype.hasOwnProperty.call(options, k) || !/^[A-Za-z0-9]*$/.test(v)) continue;
      args.push(...options[k](v));
    }
    return args;
  }

  function progress(fraction) {
    const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    if (fill) fill.style.width = pct + "%";
    if (loading) loading.setAttribute("aria-valuenow", String(pct));
  }

  const Module = {
    canvas: canvas,
    arguments: page.game ? argumentsOf(location.search) : [],
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    // emscripten reports the data download as "Downloading data... (got/total)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) progress(0.9 * Number(m[1]) / Number(m[2]));
    },
    monitorRunDependencies: (left) => { if (left === 0) progress(0.95); },
    mgFirstFrame: () => {
      progress(1);
      document.body.classList.add("running");
      window.mgFirstFrameAt = performance.now();
    },
    onAbort: (what) => {
      const p = document.getElementById("failed");
      if (p) { p.hidden = false; p.textContent = "The game stopped: " + what + ". Reload the page to play again."; }
    },
  };
  window.Module = Module;

  // Browsers let a page make sound only after a tap or a key: wake SDL's audio
  // then, on every gesture until it runs.
  function wakeAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  for (const ev of ["pointerdown", "touchend", "mousedown", "keydown"])
    window.addEventListener(ev, wakeAudio, { capture: true, passive: true });

  // No scrolling, zooming, text selection or context menu under a finger. The
  // canvas still gets the events (SDL reads them); this only stops the browser's
  // own handling, and the mouse events a browser makes up after a touch.
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  for (const ev of ["touchstart", "touchmove", "touchend", "touchcancel"])
    document.addEventListener(ev, stop, { passive: false });
  for (const ev of ["gesturestart", "gesturechange", "contextmenu", "dblclick", "selectstart"])
    document.addEventListener(ev, stop, { passive: false });
  document.addEventListener("wheel", (e) => { if (e.ctrlKey) stop(e); }, { passive: false });

  // The browser's back button or gesture is the game's back key: an entry of our
  // own in the history takes it, and is put back each time.
  if (page.game) {
    history.pushState({ mg: 1 }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ mg: 1 }, "");
      window.mgBackPresses = (window.mgBackPresses || 0) + 1;
      if (Module._mg_web_back) Module._mg_web_back();
    });
  }

  // Addresses open in a new tab that cannot reach back into this page. Store
  // addresses of the app kind become the store's web page.
  const open = window.open.bind(window);
  window.open = function (url, target) {
    let u = String(url);
    const m = /^market:\/\/details\?id=([A-Za-z0-9._]+)$/.exec(u);
    if (m) u = "https://play.google.com/store/apps/details?id=" + m[1];
    if (!/^https?:\/\//.test(u)) { console.warn("not opening " + u); return null; }
    return open(u, target || "_blank", "noopener,noreferrer");
  };

  // A recorded play, as a driver script: the page's test reads it, and a grown-up
  // saves it with the link in the corner to send it with "it got stuck here".
  Module.mgRecording = () => {
    if (!Module._mg_web_flush_recording || !Module._mg_web_flush_recording()) return null;
    return Module.FS.readFile("/recording.txt", { encoding: "utf8" });
  };
  if (page.game && new URLSearchParams(location.search).has("record")) {
    const link = document.createElement("a");
    link.id = "recording";
    link.href = "#";
    link.textContent = "Save the recording";
    link.addEventListener("click", (e) => {
      e.preventDefault();
      const text = Module.mgRecording();
      if (!text) return;
      const url = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
      const save = document.createElement("a");
      save.href = url;
      save.download = "motogarage-recording.txt";
      save.click();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    });
    document.body.appendChild(link);
  }

  // Settings reach storage before the page goes away, too.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.mgSaveFiles) Module.mgSaveFiles();
  });

  const script = document.createElement("script");
  script.src = page.script;
  script.async = true;
  document.body.appendChild(script);
})();
