// The browser's side of platform/web/BrowserServices.cpp (an emscripten
// --js-library): the network's state and the stored folder in IndexedDB.
mergeInto(LibraryManager.library, {
  // 0: offline; 1: online over a carrier's network; 2: online otherwise.
  zd_web_network: function () {
    if (!navigator.onLine) return 0;
    var c = navigator.connection;
    return c && c.type === 'cellular' ? 1 : 2;
  },

  // One copy of the folder to IndexedDB at a time; calls during a copy ask
  // for one more after it.
  zd_web_sync_storage__deps: ['$FS'],
  zd_web_sync_storage: function () {
    var s = Module.zdStorage || (Module.zdStorage = { busy: false, again: false, copies: 0 });
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    var done = function (error) {
      if (error) err('settings: cannot copy the stored folder to IndexedDB: ' + error);
      else s.copies++;
      if (s.again) {
        s.again = false;
        FS.syncfs(false, done);
      } else {
        s.busy = false;
      }
    };
    FS.syncfs(false, done);
  },
});
