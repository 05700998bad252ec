// The page around the game (linked into redline.js ahead of the program): the canvas, the save folder on
// the browser's persistent storage, the one-tab rule, sound unlock and pause, the query hook tests use,
// and frame timing. The decisions (when to sync, who may write) are made by the game's C++; this file
// only carries events between the browser and it.
'use strict';

var redlinePage = (function () {
  var SAVE_DIR = '/save';
  var byId = function (id) { return document.getElementById(id); };
  var page = {
    saveOwner: true,       // this tab holds the save lock (or the browser cannot tell)
    storageOk: true,       // the persistent file system mounted and loaded
    storageError: '',
    stored: null,          // path -> file time that persistent storage holds; null when not known
    saveWrites: 0,         // writes into the save folder since the C++ side last asked
    syncing: false,
    frames: [],            // engine frame times (ms) since the last take
    firstFrameMs: 0,       // first drawn frame, ms after navigation start
    started: false,
    audioUnlocked: false,
  };

  function showMessage(id, text) {
    var box = byId(id);
    if (!box) return;
    if (text !== undefined) box.textContent = text;
    box.hidden = false;
  }

  // The first failure is the one shown: what follows from it would only hide the cause.
  function fail(text) {
    console.error('redline: ' + text);
    var loading = byId('loading');
    if (loading) loading.hidden = true;
    var box = byId('error');
    if (box && !box.hidden) return;
    showMessage('error', text);
  }

  // A readable reason for a failure: an exception's name and message, or the error an IndexedDB request
  // or event carries (IDBFS hands over what it was given, which may be an event or its target).
  function describe(err) {
    if (!err) return 'unknown reason';
    var inner = err.error || (err.target && err.target.error);
    if (inner && inner !== err) return describe(inner);
    if (err.name || err.message) return [err.name, err.message].filter(Boolean).join(': ');
    var text = String(err);
    return /^\[object /.test(text) ? 'unknown reason (' + text.slice(8, -1) + ')' : text;
  }

  // A failure while loading that comes from a file the site lacks names the file; '' otherwise.
  function missingFile(text) {
    var file = /redline\.data/.test(text) ? 'redline.data'
      : /redline\.wasm|fetching of the wasm/.test(text) ? 'redline.wasm' : '';
    return file ? 'A file of the game is missing from this site (' + file + '). The game cannot start.' : '';
  }

  // ---- the save folder ----------------------------------------------------------------------------

  // Counts every change under the save folder, so the game knows a sync is due.
  function watchSaveWrites() {
    var inSave = function (path) { return typeof path === 'string' && path.indexOf(SAVE_DIR + '/') === 0; };
    var streamPath = function (stream) { return stream && stream.path; };
    var wrap = function (name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(this, arguments);
        if (inSave(pathOf.apply(null, arguments))) page.saveWrites++;
        return result;
      };
    };
    wrap('write', streamPath);
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
    wrap('truncate', function (path) { return path; });
    wrap('unlink', function (path) { return path; });
    wrap('rename', function (from) { return from; });
  }

  // The save lock: held for the page's life by the tab that writes. A tab that finds it taken waits for
  // it, and once the other tab has closed the game reads the progress again before writing (reloadSave).
  function takeSaveLock(done) {
    if (!navigator.locks || !navigator.locks.request) {
      done(true);  // no Web Locks: this tab cannot tell, so it writes
      return;
    }
    var forever = function () { return new Promise(function () {}); };
    navigator.locks.request('redline-save', { ifAvailable: true }, function (lock) {
      if (lock) {
        done(true);
        return forever();
      }
      done(false);
      navigator.locks.request('redline-save', function () {
        page.lockGranted = true;
        if (page.started) Module.ccall('redline_page_lock_granted', null, [], []);
        return forever();
      }).catch(function () {});
      return undefined;
    }).catch(function () { done(true); });
  }

  // Reads the save folder again from persistent storage (the game has closed its store and runs no
  // frame meanwhile); what this tab played from memory is replaced by what the other tab left.
  page.reloadSave = function () {
    var finish = function (err) {
      if (!err) {
        page.stored = stampsOf(localSet());
        page.saveWrites = 0;
      }
      page.saveOwner = !err;
      Module.ccall('redline_page_reloaded', null, ['number', 'string'], [err ? 0 : 1, err ? describe(err) : '']);
    };
    try {
      FS.syncfs(true, function (err) { finish(err || null); });
    } catch (e) {
      finish(e);
    }
  };

  function mountSave() {
    addRunDependency('redline-save');
    FS.mkdir(SAVE_DIR);
    takeSaveLock(function (owner) {
      page.saveOwner = owner;
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, SAVE_DIR);
      } catch (e) {
        page.storageOk = false;
        page.storageError = describe(e);
        removeRunDependency('redline-save');
        return;
      }
      var loaded = function (err) {
        if (err) {
          page.storageOk = false;
          page.storageError = describe(err);
          console.error('redline: the browser\'s storage cannot be opened: ' + page.storageError);
        } else {
          page.stored = stampsOf(localSet());  // what was loaded is what storage holds
        }
        watchSaveWrites();
        removeRunDependency('redline-save');
      };
      openSaveDatabase(function (err) {
        if (err) loaded(err);
        else FS.syncfs(true, loaded);
      });
    });
  }

  // Opens the save's database as IDBFS does and leaves it in IDBFS's list, so its failure carries the
  // browser's reason (IDBFS's own handler reports an unrelated object in its place).
  function openSaveDatabase(done) {
    if (IDBFS.dbs[SAVE_DIR]) return done(null);
    var request;
    try {
      request = IDBFS.indexedDB().open(SAVE_DIR, IDBFS.DB_VERSION);
    } catch (e) {
      return done(e);
    }
    if (!request) return done(new Error('the browser gave no database'));
    request.onupgradeneeded = function (e) {
      var db = e.target.result;
      var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? e.target.transaction.objectStore(IDBFS.DB_STORE_NAME) : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      IDBFS.dbs[SAVE_DIR] = request.result;
      done(null);
    };
    request.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done(request.error || new Error('the database did not open'));
    };
    return undefined;
  }

  // ---- copying the save folder to persistent storage ---------------------------------------------
  //
  // IDBFS's own syncfs lists the files when it starts but reads their contents only after an
  // asynchronous look at the database, while the game goes on writing; a copy could then pair a new
  // progress.db with an old progress.db-wal, and SQLite finds the pair damaged on the next start. Here
  // every changed file is read at the moment the copy starts (between two frames, after the store's
  // commit) and written in one IndexedDB transaction: storage holds one consistent moment or the one
  // before it, also when the tab is killed or storage is full part way.

  function localSet() {
    var entries = {};
    IDBFS.getLocalSet({ mountpoint: SAVE_DIR }, function (err, set) {
      if (err) throw err;
      entries = set.entries;
    });
    return entries;
  }

  function stampsOf(entries) {
    var stamps = {};
    Object.keys(entries).forEach(function (path) { stamps[path] = entries[path].timestamp.getTime(); });
    return stamps;
  }

  // What to write and delete so that storage (known to hold `stored`, or unknown: null) matches the
  // folder now; contents are copied, as the game may change its files before the transaction runs.
  function takeSnapshot(stored) {
    var entries = localSet();
    var now = Date.now();
    var put = [], remove = [], stamps = {};
    Object.keys(entries).forEach(function (path) {
      var time = entries[path].timestamp.getTime();
      // A file written again within this same millisecond would keep its time: copy it next time too.
      stamps[path] = time === now ? -1 : time;
      if (stored && stored[path] === time) return;
      var stat = FS.stat(path);
      var entry = { timestamp: stat.mtime, mode: stat.mode };
      if (FS.isFile(stat.mode)) {
        entry.contents = new Uint8Array(MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node));
      }
      put.push([path, entry]);
    });
    if (stored) Object.keys(stored).forEach(function (path) { if (!(path in entries)) remove.push(path); });
    return { put: put, remove: remove, stamps: stamps, complete: !stored };
  }

  function writeSnapshot(snapshot, done) {
    IDBFS.getDB(SAVE_DIR, function (err, db) {
      if (err) return setTimeout(function () { done(err); }, 0);
      var finished = false;
      var transaction = null;
      // Always after startSync has returned, which the game counts as the copy's start.
      var end = function (e) {
        if (finished) return;
        finished = true;
        setTimeout(function () { done(e); }, 0);
      };
      // Nothing of a half-made copy is kept.
      var fail = function (e) {
        try {
          if (transaction) transaction.abort();
        } catch (ignored) {
          // already finished
        }
        end(e);
      };
      var write = function (store) {
        try {
          snapshot.put.forEach(function (p) { store.put(p[1], p[0]); });
          snapshot.remove.forEach(function (path) { store.delete(path); });
        } catch (e) {
          fail(e);
        }
      };
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.oncomplete = function () { end(null); };
        transaction.onabort = function () { end(transaction.error || new Error('the copy was aborted')); };
        transaction.onerror = function (e) { e.preventDefault(); };  // reported once, by onabort
        if (!snapshot.complete) return write(store);
        // What storage holds is not known: every file is written and every other key goes.
        store.getAllKeys().onsuccess = function (e) {
          e.target.result.forEach(function (key) { if (!(key in snapshot.stamps)) store.delete(key); });
          write(store);
        };
      } catch (e) {
        fail(e);
      }
      return undefined;
    });
  }

  // Copies the save folder to persistent storage; reports back to the game with the outcome.
  page.startSync = function () {
    if (page.syncing || !page.storageOk) return false;
    page.syncing = true;
    var snapshot;
    try {
      snapshot = takeSnapshot(page.stored);
    } catch (e) {
      page.syncing = false;
      return false;
    }
    writeSnapshot(snapshot, function (err) {
      page.syncing = false;
      // A transaction that failed changed nothing: storage still holds what it held.
      if (!err) page.stored = snapshot.stamps;
      var why = err ? String(err.name || err.message || err) : '';
      Module.ccall('redline_page_sync_done', null, ['number', 'string'], [err ? 0 : 1, why]);
    });
    return true;
  };

  // ---- screen, touch, full screen -----------------------------------------------------------------

  function setUpScreen() {
    var canvas = byId('canvas');
    // The game marks the touches it handles; a touch the browser already scrolls with cannot be cancelled,
    // and asking logs an error for each.
    if (window.TouchEvent && TouchEvent.prototype.preventDefault) {
      var prevent = TouchEvent.prototype.preventDefault;
      TouchEvent.prototype.preventDefault = function () { if (this.cancelable) prevent.call(this); };
    }
    // No context menu, text selection, scrolling or zooming on the game.
    ['contextmenu', 'selectstart', 'gesturestart', 'dblclick'].forEach(function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
    });
    document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      fail('The graphics stopped working. Reload the page to go on.');
    }, false);

    setUpFullScreen();
  }

  // Full screen. On a phone the first touch asks for it (browsers grant it only inside a touch or a
  // click), so no button covers the game's corner there; the button shows on a desktop, and on a phone
  // once the player has left full screen, to go back. In full screen, or installed as an app that starts
  // full screen, it is hidden.
  function setUpFullScreen() {
    var full = byId('fullscreen');
    var canFull = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    if (!full || !canFull) return;
    var isFull = function () { return !!(document.fullscreenElement || document.webkitFullscreenElement); };
    var asApp = window.matchMedia && window.matchMedia('(display-mode: fullscreen)').matches;
    var touched = false;  // a touch device waits for its first touch before it shows the button
    var enter = function () {
      var root = document.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request) return;
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        return undefined;
      }).catch(function () {});
    };
    var show = function () { full.hidden = asApp || isFull() || ('ontouchstart' in window && !touched); };
    full.addEventListener('click', function () {
      if (isFull()) (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      else enter();
    });
    document.addEventListener('touchend', function first() {
      document.removeEventListener('touchend', first, true);
      touched = true;
      if (!asApp && !isFull()) enter();
      show();
    }, { capture: true, passive: true });
    ['fullscreenchange', 'webkitfullscreenchange'].forEach(function (type) {
      document.addEventListener(type, show);
    });
    page.fullScreenButtonShown = function () { return !full.hidden; };
    show();
  }

  // ---- drawing ----------------------------------------------------------------------------------

  // SDL asks whether a framebuffer is complete every time it draws into a target texture. In a browser
  // that question waits for the GPU process to finish everything sent before, several times a frame in a
  // race (the car's decal layer). A framebuffer's completeness follows from what is attached to it, so
  // the answer for the same attachment is remembered.
  function rememberCompleteFramebuffers(gl) {
    var proto = gl && gl.prototype;
    if (!proto || proto.redlineRemembersFramebuffers) return;
    proto.redlineRemembersFramebuffers = true;
    var bind = proto.bindFramebuffer, attach = proto.framebufferTexture2D, check = proto.checkFramebufferStatus;
    var bound = new WeakMap();     // context -> the framebuffer bound now
    var attached = new WeakMap();  // framebuffer -> its colour texture
    var complete = new WeakMap();  // framebuffer -> the texture with which it was complete
    proto.bindFramebuffer = function (target, framebuffer) {
      bound.set(this, framebuffer);
      return bind.apply(this, arguments);
    };
    proto.framebufferTexture2D = function (target, attachment, textarget, texture) {
      var framebuffer = bound.get(this);
      if (framebuffer) attached.set(framebuffer, attachment === this.COLOR_ATTACHMENT0 ? texture : null);
      return attach.apply(this, arguments);
    };
    var renderbuffer = proto.framebufferRenderbuffer;
    proto.framebufferRenderbuffer = function () {
      var framebuffer = bound.get(this);
      if (framebuffer) complete.delete(framebuffer);  // another attachment: ask again
      return renderbuffer.apply(this, arguments);
    };
    proto.checkFramebufferStatus = function () {
      var framebuffer = bound.get(this);
      var texture = framebuffer && attached.get(framebuffer);
      if (texture && complete.get(framebuffer) === texture) return this.FRAMEBUFFER_COMPLETE;
      var status = check.apply(this, arguments);
      if (texture && status === this.FRAMEBUFFER_COMPLETE) complete.set(framebuffer, texture);
      return status;
    };
  }

  // ---- sound --------------------------------------------------------------------------------------

  function audioContexts() {
    var list = [];
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx) list.push(c.audioCtx);
      }
    }
    return list;
  }

  page.soundStates = function () { return audioContexts().map(function (a) { return a.state; }); };

  // Browsers keep sound off until the first touch, click or key.
  function unlockAudio() {
    page.audioUnlocked = true;
    if (document.visibilityState === 'visible') audioContexts().forEach(function (a) { a.resume(); });
  }

  function setUpSound() {
    ['touchend', 'pointerdown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, unlockAudio, { capture: true, passive: true });
    });
  }

  // ---- hidden page --------------------------------------------------------------------------------

  // A page turned to portrait shows the "turn your phone" picture (page.css) and pauses as a hidden one
  // does: the application pause, no frames, no sound, a save copy at once; landscape resumes it.
  function setUpVisibility() {
    var portrait = window.matchMedia ? window.matchMedia('(orientation: portrait)') : null;
    var away = function () { return document.visibilityState === 'hidden' || !!(portrait && portrait.matches); };
    var report = function (hidden) {
      audioContexts().forEach(function (a) {
        if (hidden) a.suspend(); else if (page.audioUnlocked) a.resume();
      });
      if (page.started && !page.closedShown) Module.ccall('redline_page_hidden', null, ['number'], [hidden ? 1 : 0]);
    };
    document.addEventListener('visibilitychange', function () { report(away()); });
    if (portrait) {
      var turned = function () { report(away()); };
      if (portrait.addEventListener) portrait.addEventListener('change', turned); else portrait.addListener(turned);
    }
    window.addEventListener('pagehide', function () { report(true); });
    page.startsAway = away;
  }

  // ---- the browser's back ------------------------------------------------------------------------
  //
  // One history entry of the page's own sits above the page's entry, so the browser's back (the gesture,
  // the button, an installed app's back) comes to the game as a popstate instead of leaving. The game
  // presses its own Back; at the garage's root it presses nothing, the page says that a second back
  // leaves, and for 2 s there is no entry of the page's own, so a back then leaves (or closes the app).
  function setUpBack() {
    var guarded = false;
    var guard = function () {
      if (guarded || page.closedShown) return;
      guarded = true;
      history.pushState({ redline: 'game' }, '');
    };
    window.addEventListener('popstate', function () {
      guarded = false;
      if (!page.started || page.closedShown) return;
      var r = JSON.parse(Module.ccall('redline_page_back', 'string', [], []));
      if (!r.at_root) {
        guard();
        return;
      }
      page.notice(r.notice, false, 2000);
      setTimeout(guard, 2000);
    });
    // An entry made before the player has touched the page could be skipped by the browser's back.
    page.guardBack = function () {
      if (!navigator.userActivation || navigator.userActivation.hasBeenActive) return guard();
      var first = function () {
        ['touchend', 'pointerup', 'keyup'].forEach(function (t) { document.removeEventListener(t, first, true); });
        guard();
      };
      ['touchend', 'pointerup', 'keyup'].forEach(function (t) { document.addEventListener(t, first, true); });
      return undefined;
    };
  }

  // ---- a game that quit -----------------------------------------------------------------------------

  // The game was asked to quit (its progress is saved): a page that says so and starts it again on a tap.
  page.closed = function (text) {
    page.closedShown = true;
    audioContexts().forEach(function (a) { a.suspend(); });
    var box = byId('closed');
    if (!box) return;
    box.textContent = text;
    box.hidden = false;
    var again = function (e) {
      e.preventDefault();
      location.reload();
    };
    box.addEventListener('click', again);
    box.addEventListener('touchend', again);
  };

  // ---- updates --------------------------------------------------------------------------------------
  //
  // The service worker installs a new version whole (every file checked against this build's list) and
  // waits; the page looks for one at start and whenever it is shown again. The game offers the restart at
  // the garage only; a tap saves, sends the save to storage, lets the new worker take over and reloads.
  function setUpUpdates() {
    var registering = window.redlineWorker;
    if (!registering || !navigator.serviceWorker) return;
    registering.then(function (registration) {
      page.registration = registration;
      var offer = function () {
        if (!registration.waiting || !navigator.serviceWorker.controller) return;
        page.updateWaiting = true;
        if (page.started) Module.ccall('redline_page_update_ready', null, [], []);
      };
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        if (worker) worker.addEventListener('statechange', function () { if (worker.state === 'installed') offer(); });
      });
      var check = function () { registration.update().then(offer, function () {}); };
      check();
      document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'visible') check(); });
    }).catch(function () {});
  }

  page.showUpdate = function (text) {
    var button = byId('update');
    if (!button) return;
    button.textContent = text;
    button.hidden = !text;
  };

  function restartIntoUpdate(e) {
    if (e) e.preventDefault();
    var registration = page.registration;
    if (!registration || !registration.waiting) return;
    page.showUpdate('');
    Module.ccall('redline_page_save_now', 'number', [], []);
    var until = Date.now() + 5000;
    var go = function () {
      if (page.syncing && Date.now() < until) return setTimeout(go, 50);
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      registration.waiting.postMessage('take-over');
      return undefined;
    };
    go();
  }

  // ---- start --------------------------------------------------------------------------------------

  // A banner at the top inside the safe area. A lasting one (a second tab, refused storage) stays until
  // the player closes it or the state changes; every banner gives way to the HUD in a race.
  var noticeTimer = null;
  page.notice = function (text, lasting, ms) {
    var box = byId('notice');
    if (!box) return;
    byId('notice-text').textContent = text;
    page.noticeOn = true;
    clearTimeout(noticeTimer);
    if (!lasting) noticeTimer = setTimeout(function () { page.noticeOn = false; showNotice(); }, ms || 6000);
    showNotice();
  };
  function showNotice() {
    var box = byId('notice');
    if (box) box.hidden = !page.noticeOn || !!page.racing;
  }
  page.setRacing = function (racing) {
    page.racing = racing;
    showNotice();
  };

  Module.canvas = byId('canvas');
  Module.arguments = ['--platform', 'web', '--data-dir', SAVE_DIR];
  // The content packer has put its own step here already.
  Module.preRun = (Module.preRun || []).concat([mountSave]);
  Module.locateFile = function (path) { return path; };
  // The game's log is information; the page's faults go to console.error where they happen.
  Module.print = function (text) { console.info(text); };
  Module.printErr = function (text) { console.info(text); };
  Module.onAbort = function (what) {
    fail(missingFile(String(what)) || 'The game stopped: ' + what + '. Reload the page to try again.');
  };
  Module.setStatus = function (text) {
    var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
    var bar = byId('loading-bar');
    if (m && bar) bar.style.width = (100 * parseFloat(m[1]) / parseFloat(m[3])).toFixed(0) + '%';
  };
  Module.preMainLoop = function () { page.frameStart = performance.now(); };
  Module.postMainLoop = function () {
    var now = performance.now();
    if (!page.firstFrameMs) {
      page.firstFrameMs = now;
      var loading = byId('loading');
      if (loading) loading.hidden = true;
    }
    page.frames.push(now - page.frameStart);
    if (page.frames.length > 100000) page.frames.splice(0, 50000);
  };
  Module.onRuntimeInitialized = function () {
    page.started = true;
    if (page.lockGranted) Module.ccall('redline_page_lock_granted', null, [], []);
    if (page.updateWaiting) Module.ccall('redline_page_update_ready', null, [], []);
    page.guardBack();
  };

  window.addEventListener('error', function (e) {
    var text = String(e && (e.message || (e.error && e.error.message)) || '');
    if (missingFile(text)) fail(missingFile(text));
    else if (/NetworkError|404/.test(text)) fail('A file of the game is missing from this site (' + text + '). The game cannot start.');
  });
  window.addEventListener('unhandledrejection', function (e) {
    var text = String(e && e.reason && (e.reason.message || e.reason) || '');
    if (missingFile(text)) fail(missingFile(text));
    else if (/wasm|fetch|NetworkError|404/.test(text)) fail('A file of the game could not be loaded (' + text + ').');
  });

  setUpScreen();
  rememberCompleteFramebuffers(window.WebGLRenderingContext);
  rememberCompleteFramebuffers(window.WebGL2RenderingContext);
  setUpSound();
  setUpVisibility();
  setUpBack();
  setUpUpdates();
  (function () {
    var close = byId('notice-close');
    if (close) close.addEventListener('click', function () { page.noticeOn = false; showNotice(); });
    var update = byId('update');
    if (update) update.addEventListener('click', restartIntoUpdate);
  })();
  return page;
})();

// The query hook for tests and tools: where a control is drawn (CSS pixels in the page), its text and
// whether it is shown; null when no single control has that name.
window.redline = {
  find: function (name) {
    if (!redlinePage.started) return null;
    var json = Module.ccall('redline_page_find', 'string', ['string'], [name]);
    var r = JSON.parse(json);
    if (!r.found) return null;
    var canvas = Module.canvas;
    var box = canvas.getBoundingClientRect();
    var sx = box.width / (canvas.width || 1), sy = box.height / (canvas.height || 1);
    return {
      x: box.left + r.x * sx, y: box.top + r.y * sy, width: r.w * sx, height: r.h * sy,
      text: r.text, shown: r.shown,
    };
  },
  // A progress key's value (an int, else its text), or null when absent.
  get: function (key) {
    if (!redlinePage.started) return null;
    var r = JSON.parse(Module.ccall('redline_page_get', 'string', ['string'], [key]));
    return r.present ? r.value : null;
  },
  // Engine frame times in ms since the previous call: count, p50, p99, max.
  takeFrameStats: function () {
    var f = redlinePage.frames.slice().sort(function (a, b) { return a - b; });
    redlinePage.frames = [];
    var at = function (q) { return f.length ? f[Math.min(f.length - 1, Math.floor(q * f.length))] : 0; };
    return { frames: f.length, p50: at(0.5), p99: at(0.99), max: f.length ? f[f.length - 1] : 0 };
  },
  // The engine's own measure of its work per frame since the previous call (as the native `frames`).
  takeEngineFrameStats: function () {
    return JSON.parse(Module.ccall('redline_page_engine_frames', 'string', [], []));
  },
  firstFrameMs: function () { return redlinePage.firstFrameMs; },
  // Frames the game has drawn since it started (a still screen draws none).
  framesPresented: function () {
    return redlinePage.started ? Module.ccall('redline_page_frames_presented', 'number', [], []) : 0;
  },
  // The states of the page's audio contexts ("running", "suspended").
  soundState: function () { return redlinePage.soundStates(); },
  // Frames' game time in seconds.
  gameSeconds: function () {
    return redlinePage.started ? Module.ccall('redline_page_game_seconds', 'number', [], []) : 0;
  },
  // Asks the game to quit, as a path other than its screens would.
  requestQuit: function () { Module.ccall('redline_page_request_quit', null, [], []); },
  saveState: function () {
    return { owner: redlinePage.saveOwner, storageOk: redlinePage.storageOk, syncing: redlinePage.syncing };
  },
  // Whether the full-screen button is shown over the game.
  fullScreenButtonShown: function () { return !!(redlinePage.fullScreenButtonShown && redlinePage.fullScreenButtonShown()); },
};
