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
Module.mgSaveFiles = (function () {
  var saving = false, again = false;
  function save() {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn("cannot keep the settings: " + err);
      Module.mgSaved = (Module.mgSaved || 0) + 1;
      if (again) { again = false; save(); }
    });
  }
  return save;
})();
