// Runs before the game starts: its command line from the page's address, the
// save folder on IndexedDB, sound unlocked by the first touch or key, and the
// browser's back gesture as the game's back.
(function () {
  var query = new URLSearchParams(location.search);
  // The canvas's size in CSS pixels; SDL multiplies by the pixel ratio.
  var args = ['--data-dir', '/data', '--size', innerWidth + 'x' + innerHeight];
  ['level', 'scene', 'quality'].forEach(function (k) {
    if (query.has(k)) args.push('--' + k, query.get(k));
  });
  ['offline', 'stats', 'debug-keys'].forEach(function (k) {
    if (query.has(k)) args.push('--' + k);
  });
  // ?script=URL: an input script (tests' recorded drives), fetched first.
  var script = query.get('script');
  if (script) args.push('--input-script', '/tmp/input-script.txt');
  Module.arguments = args;
  Module.curbsideFixedSteps = !!script || query.has('manual');
  Module.curbsideManual = query.has('manual');

  // Saves: SQLite's file on IndexedDB, read once before the game opens it and
  // written back after each save. A browser that refuses storage still plays
  // from memory; the game then says that progress cannot be saved.
  var storage = {
    readable: false,
    lastSyncOk: true,
    syncing: false,
    again: false,
    works: function () { return this.readable && this.lastSyncOk; },
    sync: function () {
      if (!this.readable) return;
      if (this.syncing) { this.again = true; return; }
      this.syncing = true;
      var self = this;
      try {
        FS.syncfs(false, function (err) { self.synced(err); });
      } catch (e) {
        self.synced(e);
      }
    },
    synced: function (err) {
      this.syncing = false;
      // A file SQLite removes while the copy runs (its WAL at close) fails
      // one sync: the next one, at once, copies what is there now.
      if (err && !this.retried) {
        this.retried = true;
        this.sync();
        return;
      }
      this.retried = false;
      this.lastSyncOk = !err;
      if (err) console.warn('curbside: saving to IndexedDB failed: ' + err + (err.errno ? ' (errno ' + err.errno + ')' : '') + (err.stack ? ' ' + err.stack : ''));
      if (this.again) { this.again = false; this.sync(); return; }
      if (Module.onSaved) Module.onSaved(!err);
    }
  };
  Module.curbsideStorage = storage;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('curbside-storage');
    var done = function (err) {
      storage.readable = !err;
      if (err) console.warn('curbside: no IndexedDB, progress cannot be saved: ' + err);
      removeRunDependency('curbside-storage');
    };
    try {
      FS.syncfs(true, done);
    } catch (e) {
      done(e);
    }
    if (script) {
      addRunDependency('curbside-script');
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error(script + ': ' + r.status);
        return r.text();
      }).then(function (text) {
        FS.writeFile('/tmp/input-script.txt', text);
        removeRunDependency('curbside-script');
      }).catch(function (e) {
        console.error('curbside: the input script could not be read: ' + e);
        removeRunDependency('curbside-script');
      });
    }
  });

  // Browsers keep sound off until the page is touched or a key is pressed:
  // every audio context OpenAL makes is resumed by the first one.
  var contexts = [];
  var Base = window.AudioContext || window.webkitAudioContext;
  if (Base) {
    var Tracked = function (options) {
      var ctx = new Base(options);
      contexts.push(ctx);
      return ctx;
    };
    Tracked.prototype = Base.prototype;
    window.AudioContext = window.webkitAudioContext = Tracked;
  }
  Module.audioContexts = contexts;
  var asked = false;
  var unlock = function () {
    contexts.forEach(function (c) { if (c.state !== 'running') c.resume(); });
    // Tilt: where the browser asks first (iOS), the first touch asks.
    if (!asked && window.DeviceOrientationEvent &&
        typeof DeviceOrientationEvent.requestPermission === 'function') {
      asked = true;
      DeviceOrientationEvent.requestPermission().catch(function () {});
    }
  };
  ['pointerdown', 'touchstart', 'touchend', 'keydown', 'mousedown'].forEach(function (e) {
    window.addEventListener(e, unlock, { capture: true, passive: true });
  });

  // The back gesture (or button) is Escape for the game, and the page stays.
  history.pushState({ curbside: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ curbside: true }, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
    });
  });

  // Frames of a test run: the page's own measure at the browser's pace.
  Module.frameTimes = [];
})();
