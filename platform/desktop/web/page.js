// The page around the game (an emscripten --pre-js): the stored folder in
// IndexedDB, the phone's tilt and the permission some browsers ask for it,
// the screen kept awake, sound unlocked by the first touch, and the gaps
// between SDL 2.26's JavaScript and emscripten 3.1.6 filled.

Module.canvas = document.getElementById('canvas');
Module.zdTilt = { kind: 0, a: 0, b: 0, c: 0 };

// --- stored settings: /zendrift lives in IndexedDB. What an earlier visit
// stored is loaded before the game starts; BrowserServices.cpp copies it
// back after each write, and leaving the page copies it once more.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.ZENDRIFT_DATA_DIR = '/zendrift';
  // ?leaderboard=http://host:port[/base] points the game at that leaderboard
  // service (checked by the game like any service address).
  var leaderboard = new URLSearchParams(location.search).get('leaderboard');
  if (leaderboard) ENV.ZENDRIFT_LEADERBOARD = leaderboard;
  FS.mkdir('/zendrift');
  FS.mount(IDBFS, {}, '/zendrift');
  addRunDependency('zendrift-storage');
  FS.syncfs(true, function (error) {
    if (error) err('settings: cannot load the stored folder from IndexedDB: ' + error);
    removeRunDependency('zendrift-storage');
  });
});
window.addEventListener('pagehide', function () {
  if (typeof _zd_web_sync_storage === 'function' && runtimeInitialized) _zd_web_sync_storage();
});
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && typeof _zd_web_sync_storage === 'function' && runtimeInitialized)
    _zd_web_sync_storage();
});

// --- tilt: orientation when the browser tells it (every phone browser),
// otherwise motion's acceleration including gravity.
function zdListenForTilt() {
  if (Module.zdListening) return;
  Module.zdListening = true;
  window.addEventListener('deviceorientation', function (e) {
    if (e.beta === null || e.gamma === null) return;
    Module.zdTilt = { kind: 2, a: e.beta, b: e.gamma, c: 0 };
  });
  window.addEventListener('devicemotion', function (e) {
    var g = e.accelerationIncludingGravity;
    if (Module.zdTilt.kind === 2 || !g || g.x === null) return;
    Module.zdTilt = { kind: 1, a: g.x, b: g.y, c: g.z };
  });
}

// Some browsers (iOS Safari) give tilt only after the player allows it, and
// ask only from a tap: then the page shows a start button that asks.
function zdNeedsPermission() {
  return typeof DeviceOrientationEvent !== 'undefined' && typeof DeviceOrientationEvent.requestPermission === 'function';
}
function zdAskForTilt() {
  var asks = [DeviceOrientationEvent.requestPermission()];
  if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function')
    asks.push(DeviceMotionEvent.requestPermission());
  return Promise.all(asks).then(
    function (answers) {
      if (answers[0] === 'granted') zdListenForTilt();
      else err('tilt: not allowed (' + answers[0] + '); steer with the arrow keys');
    },
    function (error) {
      err('tilt: ' + error);
    }
  );
}
(function () {
  var start = document.getElementById('start');
  if (!zdNeedsPermission()) {
    zdListenForTilt();
    return;
  }
  if (!start) return;
  start.hidden = false;
  start.addEventListener('click', function () {
    start.hidden = true;
    zdAskForTilt();
  });
})();

// --- the screen stays awake while the page is shown, where the browser
// allows it (asked from a tap, asked again on coming back).
var zdWakeLock = null;
function zdKeepAwake() {
  if (!('wakeLock' in navigator) || zdWakeLock || document.visibilityState !== 'visible') return;
  navigator.wakeLock.request('screen').then(
    function (lock) {
      zdWakeLock = lock;
      lock.addEventListener('release', function () {
        zdWakeLock = null;
      });
    },
    function () {}
  );
}
['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
  document.addEventListener(type, zdKeepAwake, { passive: true });
});
document.addEventListener('visibilitychange', zdKeepAwake);

// --- SDL 2.26 expects these of emscripten: its audio context resumes on the
// first touch, click or key (browsers start one suspended), and its audio
// callback goes through dynCall.
var zdAudioContexts = [];
function autoResumeAudioContext(context) {
  zdAudioContexts.push(context);
}
['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(
    type,
    function () {
      zdAudioContexts.forEach(function (c) {
        if (c.state === 'suspended') c.resume();
      });
    },
    { passive: true }
  );
});

// --- loading: the status line under the canvas until the game runs.
Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (!status) return;
  status.textContent = text;
  status.hidden = !text;
};
Module.onRuntimeInitialized = function () {
  Module.setStatus('');
};
