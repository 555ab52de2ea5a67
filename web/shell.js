// The page around the game: the loading bar, the file system the settings live
// in, sound after the first tap and never in a hidden tab, the screen kept on,
// the back gesture, the offline copy (sw.js), and a page that never scrolls or
// zooms under a finger. window.mgPage says which script to load.
"use strict";
(function () {
  const page = window.mgPage || { script: "motogarage.js", game: true };
  // The page's own texts (web/texts.js, made from data/lang) in the language the
  // game picks: ?lang=, else the first of the browser's languages it speaks, else English.
  const words = (function () {
    const all = window.mgTexts || {};
    const asked = new URLSearchParams(location.search).get("lang");
    const wanted = (asked ? [asked] : []).concat(navigator.languages || [navigator.language || ""]);
    let code = "en";
    for (const l of wanted) {
      const c = String(l).toLowerCase().split(/[-_]/)[0];
      if (all[c]) { code = c; break; }
    }
    document.documentElement.lang = code;
    return Object.assign({}, all.en || {}, all[code] || {});
  })();
  function say(selector, text, attribute) {
    const e = document.querySelector(selector);
    if (e && text) attribute ? e.setAttribute(attribute, text) : (e.textContent = text);
  }
  say("#turn p", words.turn);
  say("#bye p", words.bye);
  say("#again", words.again, "aria-label");
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");
  let ended = false; // the game said goodbye (the exit dialog's Yes)
  // When each step of the start was done (the benchmark reads them).
  const marks = (window.mgMarks = {});
  const mark = (name) => { if (!(name in marks)) marks[name] = performance.now(); };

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
    lang: (v) => ["--lang", v],
  };
  function argumentsOf(search) {
    const args = [];
    for (const [k, v] of new URLSearchParams(search)) {
      if (!Object.prototype.hasOwnProperty.call(options, k) || !/^[A-Za-z0-9]*$/.test(v)) continue;
      args.push(...options[k](v));
    }
    return args;
  }

  // The bar follows both downloads, the program (.wasm) and the data, by bytes.
  // Until a download says its size it counts as its usual share.
  const loads = { wasm: { got: 0, total: 0, guess: 0.55 }, data: { got: 0, total: 0, guess: 0.45 } };
  function progress(fraction) {
    const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    if (fill) fill.style.width = pct + "%";
    if (loading) loading.setAttribute("aria-valuenow", String(pct));
  }
  function downloaded() {
    const both = loads.wasm.total > 0 && loads.data.total > 0;
    let f = 0;
    for (const l of [loads.wasm, loads.data]) {
      const share = both ? l.total / (loads.wasm.total + loads.data.total) : l.guess;
      f += l.total > 0 ? share * Math.min(1, l.got / l.total) : 0;
    }
    progress(0.95 * f);
  }

  // The game's own lines: on the page's log (Module.mgLog()); only warnings and
  // errors, and the demo's few lines, reach the browser's console.
  const said = [];
  function keep(line) {
    said.push(line);
    if (said.length > 200) said.shift();
  }

  function showFailure(text) {
    const p = document.getElementById("failed");
    if (!p) return;
    p.hidden = false;
    p.textContent = text;
    document.body.classList.add("failed");
  }

  const Module = {
    canvas: canvas,
    arguments: page.game ? argumentsOf(location.search) : [],
    print: (t) => { keep(t); console.log(t); },
    printErr: (t) => { keep(t); console.warn(t); },
    // emscripten reports the data download as "Downloading data... (got/total)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        if (m[1] === m[2]) mark("data");
        loads.data.got = Number(m[1]);
        loads.data.total = Number(m[2]);
        downloaded();
      }
    },
    monitorRunDependencies: (left) => { if (left === 0) { progress(0.95); mark("loaded"); } },
    onRuntimeInitialized: () => mark("main"),
    // The program is fetched here rather than by emscripten, so that its bytes
    // move the bar; it still compiles while it downloads.
    instantiateWasm: (imports, done) => {
      instantiate(page.script.replace(/\.js$/, ".wasm"), imports)
        .then((r) => { mark("compiled"); done(r.instance, r.module); })
        .catch((e) => showFailure((words.loadFailed || "The game could not load.") + " (" + e + ")"));
      return {};
    },
    mgFirstFrame: () => {
      progress(1);
      document.body.classList.add("running");
      window.mgFirstFrameAt = performance.now();
      afterStart();
      // The offline copy fetches every file of the page again: once the first
      // scene is whole, or a few seconds on if it never says so.
      setTimeout(copyForOffline, 5000);
    },
    mgWholeScene: () => { dropEarlyPictures(); copyForOffline(); },
    onAbort: (what) => showFailure((words.stopped || "The game stopped.") + " (" + what + ")"),
    // The game stopped without playing on (a bad address at the start, a broken
    // scene later): what it said, on the page, silent and letting the screen sleep.
    mgEnded: (code) => {
      if (code === 0) return;
      ended = true;
      silence();
      letSleep();
      if (window.mgFirstFrameAt) {
        showFailure((words.stopped || "The game stopped.") + " (" + (said[said.length - 1] || "exit code " + code) + ")");
        return;
      }
      // In the page's own words: ?speed=0 rather than --autoplay-speed 0.
      const names = {};
      for (const k of Object.keys(options)) names[options[k]("")[0]] = k;
      const lines = said.filter((l) => !/^Run with --help/.test(l))
        .map((l) => l.replace(/--[a-z-]+/g, (o) => (names[o] ? names[o] : o)));
      showFailure("The game cannot start with this address: " + (lines.join(" ") || "exit code " + code) +
                  " Remove the part after ? and reload.");
    },
    mgLog: () => (Module._mg_web_log ? Module.UTF8ToString(Module._mg_web_log()) : ""),
  };
  window.Module = Module;

  function instantiate(url, imports) {
    return fetch(url, { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error(url + ": " + response.status);
      // A compressed response's length is not the bytes the body gives.
      const length = response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length"));
      loads.wasm.total = length > 0 ? length : 0;
      let counted = response;
      if (response.body && loads.wasm.total > 0 && typeof TransformStream === "function") {
        const count = new TransformStream({
          transform(chunk, controller) {
            loads.wasm.got += chunk.byteLength;
            downloaded();
            controller.enqueue(chunk);
          },
        });
        counted = new Response(response.body.pipeThrough(count), { headers: { "Content-Type": "application/wasm" } });
      }
      if (typeof WebAssembly.instantiateStreaming === "function")
        return WebAssembly.instantiateStreaming(counted, imports);
      return counted.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
    });
  }

  // Sound. A browser lets a page start sound only inside a tap or a key, so the
  // game's sound device opens in the first one (until then it keeps the music it
  // was asked for). A hidden tab falls silent at once, with no frame to wait for,
  // and sounds again when shown.
  const audioContext = () => Module.SDL2 && Module.SDL2.audioContext;
  function wakeAudio() {
    if (document.visibilityState !== "visible") return;
    const active = navigator.userActivation ? navigator.userActivation.hasBeenActive : true;
    if (!active || ended) return;
    if (!audioContext() && Module._mg_web_open_audio) Module._mg_web_open_audio();
    const ctx = audioContext();
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  for (const ev of ["pointerup", "touchend", "mousedown", "keydown", "click"])
    window.addEventListener(ev, wakeAudio, { capture: true, passive: true });
  function silence() {
    const ctx = audioContext();
    if (ctx && ctx.state === "running") ctx.suspend();
  }

  // The screen stays on while the game is shown, as the game asks; the lock goes
  // when the page is hidden (the browser takes it then anyway) and comes back
  // when it is shown.
  let wantAwake = false, wakeLock = null, asking = false;
  function keepAwake() {
    wantAwake = true;
    if (ended || asking || wakeLock || !navigator.wakeLock || document.visibilityState !== "visible") return;
    asking = true;
    navigator.wakeLock.request("screen").then((lock) => {
      asking = false;
      if (document.visibilityState !== "visible" || ended) { lock.release(); return; }
      wakeLock = lock;
      lock.addEventListener("release", () => { if (wakeLock === lock) wakeLock = null; });
    }, (e) => {
      asking = false;
      console.warn("the screen may sleep: " + e.message);
    });
  }
  function letSleep() {
    if (wakeLock) { const lock = wakeLock; wakeLock = null; lock.release(); }
  }
  Module.mgKeepAwake = keepAwake;
  Module.mgAwake = () => !!wakeLock && !wakeLock.released;

  // The exit dialog's Yes: a page cannot close itself, so it says goodbye, silent
  // and with the screen free to sleep, and offers to play again.
  Module.mgBye = () => {
    ended = true;
    silence();
    letSleep();
    const bye = document.getElementById("bye");
    if (bye) bye.hidden = false;
    document.body.classList.add("ended");
  };
  const again = document.getElementById("again");
  // (A touch makes no click here: the page cancels touches' own handling.)
  if (again) for (const ev of ["click", "pointerup"]) again.addEventListener(ev, () => location.reload());

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      silence();
      letSleep();
    } else {
      wakeAudio();
      if (wantAwake) keepAwake();
    }
  });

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

  // The offline copy: sw.js keeps every file of the page, by version. A new
  // version is fetched in the background while the game plays and is taken at
  // the next start; one still waiting when the page starts (the page was
  // reloaded rather than closed) takes over before the game loads.
  const workers = page.game && "serviceWorker" in navigator && window.isSecureContext;
  function copyForOffline() {
    if (workers && !copyForOffline.done) {
      copyForOffline.done = true;
      // Once the game runs, so that the copy never slows its start.
      // A page the worker serves has it registered already, and the browser
      // looks for a new version of it after each start by itself.
      if (!navigator.serviceWorker.controller) {
        navigator.serviceWorker.register("sw.js", { updateViaCache: "none" })
          .catch((e) => console.warn("no offline copy: " + e.message));
      }
    }
  }

  function afterStart() {
    // Settings are worth keeping: ask that the browser never evicts them.
    if (page.game && navigator.storage && navigator.storage.persist && !afterStart.asked) {
      afterStart.asked = true;
      navigator.storage.persisted().then((p) => p || navigator.storage.persist())
        .then((p) => { window.mgPersisted = p; }, () => { window.mgPersisted = false; });
    }
  }

  // The baked pictures are fetched and decoded by a worker (pictures.js), off
  // the page's thread; the first scene's (baked/scenes.json, made with them)
  // while the program downloads and starts. The game asks for each as it needs
  // it (texture_cache.cpp); those of the first scene it did not take go once
  // the scene is whole.
  const pictures = { worker: null, next: 1, waiting: {} };
  function startPictures() {
    if (!page.game || typeof createImageBitmap !== "function" || typeof Worker !== "function") return;
    try {
      pictures.worker = new Worker("pictures.js");
    } catch (e) {
      return; // the game draws its SVGs
    }
    pictures.worker.onmessage = (e) => {
      const m = e.data, w = pictures.waiting[m.id];
      delete pictures.waiting[m.id];
      if (w) m.bitmap ? w.resolve(m.bitmap) : w.reject(new Error(m.error));
    };
    pictures.worker.onerror = () => { // it could not start: no baked pictures, the SVGs drawn
      for (const id of Object.keys(pictures.waiting)) pictures.waiting[id].reject(new Error("no picture worker"));
      pictures.waiting = {};
      pictures.worker = null;
    };
    const asked = new URLSearchParams(location.search).get("scene");
    pictures.worker.postMessage({ first: asked && /^[0-9]+$/.test(asked) ? String(Number(asked)) : "0" });
  }
  function dropEarlyPictures() {
    if (pictures.worker) pictures.worker.postMessage({ dropEarly: true });
  }
  // A baked picture's bitmap: crop [x, y, w, h] of the file (or null), options as createImageBitmap takes them.
  Module.mgBakedDecode = (url, crop, options) => new Promise((resolve, reject) => {
    if (!pictures.worker) return reject(new Error("no picture worker"));
    const id = pictures.next++;
    pictures.waiting[id] = { resolve, reject };
    pictures.worker.postMessage({ id, url, crop, options });
  });

  function loadGame() {
    if (loadGame.done) return;
    loadGame.done = true;
    mark("script");
    startPictures();
    const script = document.createElement("script");
    script.src = page.script;
    script.async = true;
    script.onerror = () => showFailure(words.loadFailed || "The game could not load.");
    document.body.appendChild(script);
  }
  // (Only a page the worker serves can have a newer version waiting.)
  if (workers && navigator.serviceWorker.controller) {
    navigator.serviceWorker.getRegistration().then((reg) => {
      if (!(reg && reg.waiting && reg.active)) return loadGame();
      navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
      reg.waiting.postMessage("take");
      setTimeout(loadGame, 10000); // should the new version not take over, the old one plays
    }, loadGame);
  } else {
    loadGame();
  }
})();
