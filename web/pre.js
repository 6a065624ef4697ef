// Runs before the game starts: saves live in IndexedDB (mounted at /save and loaded before main),
// content and fonts come from the preloaded data file.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/save';
  ENV.TIDEBREAK_CONTENT_DIR = '/content';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('tidebreak-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('Tidebreak: saved progress could not be read', err);
    removeRunDependency('tidebreak-saves');
  });
});

// Writes the in-memory save folder back to IndexedDB. Calls that come while a write is under way
// are folded into one more write after it, so the last commit always reaches the disk.
Module.tidebreakSyncing = false;
Module.tidebreakSyncAgain = false;
Module.tidebreakSync = function () {
  if (Module.tidebreakSyncing) {
    Module.tidebreakSyncAgain = true;
    return;
  }
  Module.tidebreakSyncing = true;
  FS.syncfs(false, function (err) {
    Module.tidebreakSyncing = false;
    if (err) console.error('Tidebreak: progress could not be written to the browser', err);
    if (Module['onSaved']) Module['onSaved'](!err);
    if (Module.tidebreakSyncAgain) {
      Module.tidebreakSyncAgain = false;
      Module.tidebreakSync();
    }
  });
};
