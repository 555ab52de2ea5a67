// Compiled into motogarage.js (--pre-js): runs inside the module, where the file
// system is at hand. The game's data is at /data; SDL keeps the settings under
// /libsdl, which lives in the browser's IndexedDB across reloads.
// The sounds are decoded by the game itself: the browser need not decode each one
// of them before the game may start.
Module.noAudioDecoding = true;

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  ENV.MOTOGARAGE_DATA = "/data";
  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("mg-settings");
  // The stored settings are read before main runs; without storage (a private
  // window that refuses it) the game starts with none.
  FS.syncfs(true, function (err) {
    if (err) console.warn("no stored settings: " + err);
    removeRunDependency("mg-settings");
  });
});

// One copy to storage at a time; a change meanwhile asks for one more after it.
// The page's tabs share the storage, so a copy takes a lock that every tab of it
// knows, brings the file to what the storage holds now, writes this tab's own
// changes over it (the game keeps them until the copy is taken) and copies it
// back: no tab undoes another's change. A failed copy is tried again later.
Module.mgSaveFiles = (function () {
  var saving = false, again = false, retryAt = 0;
  function copy(release) {
    Module._mg_web_settings_hold();
    FS.syncfs(true, function (err) {
      if (err) return done(err, 0);
      var mark = Module._mg_web_settings_reapply();
      FS.syncfs(false, function (err) { done(err, mark); });
    });
    function done(err, mark) {
      Module._mg_web_settings_shared(mark, err ? 0 : 1);
      saving = false;
      if (err) {
        console.warn("cannot keep the settings: " + err);
        retryAt = performance.now() + 5000;
      }
      Module.mgSaved = (Module.mgSaved || 0) + 1;
      release();
      if (again && !err) { again = false; save(); }
    }
  }
  function save() {
    if (saving) { again = true; return; }
    if (performance.now() < retryAt) return;
    saving = true;
    if (navigator.locks) navigator.locks.request("mg-settings", function () { return new Promise(copy); });
    else copy(function () {});
  }
  return save;
})();
