// The browser's side of BrowserLoop.cpp (an emscripten --js-library): the
// newest tilt the page's listeners saw (page.js) and the screen's rotation.
mergeInto(LibraryManager.library, {
  // SDL 2.26's audio calls dynCall, which emscripten 3.1.6 leaves out unless
  // something depends on it.
  zd_web_tilt__deps: ['$dynCall'],
  zd_web_tilt: function (v) {
    var t = Module.zdTilt;
    if (!t || !t.kind) return 0;
    HEAPF32[(v >> 2) + 0] = t.a;
    HEAPF32[(v >> 2) + 1] = t.b;
    HEAPF32[(v >> 2) + 2] = t.c;
    return t.kind;
  },

  zd_web_screen_angle: function () {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  },
});
