// Runs inside the module before it starts (--pre-js): the data folder in IndexedDB, written through
// after every change; the tab's visibility as the application's background and foreground; the
// browser's own keys; and the page's one driver function.
/* global Module, FS, IDBFS, MEMFS, addRunDependency, removeRunDependency */

var twData = {
  folder: '/data',
  // Paths changed since the last store began (a set: path -> true).
  changed: {},
  scheduled: false,
  // Stores begun and not yet finished.
  storing: 0,
  // A store failed: the next one waits a moment, and says nothing until one succeeds.
  failing: false,
  // Changes not yet in IndexedDB (bench/web waits for none before it reloads).
  pending: 0,
};

function twInData(path) {
  return typeof path === 'string' && (path === twData.folder || path.startsWith(twData.folder + '/'));
}

// What IndexedDB keeps of a path of the data folder as it is now (IDBFS's own record, so the start
// reads it back); null when it is gone.
function twEntry(path) {
  var found = FS.analyzePath(path);
  if (!found.exists) {
    return null;
  }
  var stat = FS.stat(path);
  if (FS.isDir(stat.mode)) {
    return { timestamp: stat.mtime, mode: stat.mode };
  }
  return { timestamp: stat.mtime, mode: stat.mode, contents: MEMFS.getFileDataAsTypedArray(found.object) };
}

// A store is one IndexedDB transaction of every path changed since the last one, each read as it is
// when the store begins: a transaction copies what it is given, so a store holds the folder as one
// call into the program left it (the settings database with its write-ahead log and the property
// lists of the same moment), whatever the program does while it runs. Stores may overlap: IndexedDB
// runs them in the order they began. A failed one gives its paths back to the next.
function twFlush() {
  twData.scheduled = false;
  var paths = Object.keys(twData.changed);
  if (paths.length === 0) {
    return;
  }
  twData.changed = {};
  twData.storing++;
  var failed = function (error) {
    twData.storing--;
    paths.forEach(function (path) { twData.changed[path] = true; });
    if (!twData.failing) {
      console.warn('web: the data folder could not be stored (' + error + '); trying again');
    }
    twData.failing = true;
    twSchedule(1000);
  };
  try {
    var transaction = IDBFS.dbs[twData.folder].transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
    paths.forEach(function (path) {
      var entry = twEntry(path);
      if (entry) {
        files.put(entry, path);
      } else {
        files.delete(path);
      }
    });
  } catch (error) {
    failed(error);
    return;
  }
  transaction.onabort = function () { failed(transaction.error); };
  transaction.oncomplete = function () {
    twData.storing--;
    twData.failing = false;
    if (twData.storing === 0 && !twData.scheduled) {
      twData.pending = 0;
    }
  };
}

function twSchedule(delay) {
  if (!twData.scheduled) {
    twData.scheduled = true;
    setTimeout(twFlush, delay);
  }
}

// Called by every change under the data folder; the store runs once the current call into the
// program has returned, so a settings commit or an atomic file write is stored whole.
function twChanged(paths) {
  twData.pending++;
  paths.forEach(function (path) { twData.changed[path] = true; });
  twSchedule(twData.failing ? 1000 : 0);
}

function twWatchWrites() {
  var O_CREAT = 64;
  var O_TRUNC = 512;
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      var paths = pathOf.apply(null, arguments).filter(twInData);
      if (paths.length > 0) {
        twChanged(paths);
      }
      return result;
    };
  }
  var streamPath = function (stream) { return [stream && stream.path]; };
  watch('write', streamPath);
  watch('ftruncate', function (fd) { var s = FS.getStream(fd); return [s && s.path]; });
  watch('truncate', function (path) { return [path]; });
  watch('rename', function (from, to) { return [from, to]; });
  watch('unlink', function (path) { return [path]; });
  watch('rmdir', function (path) { return [path]; });
  watch('mkdir', function (path) { return [path]; });
  watch('open', function (path, flags) {
    var f = typeof flags === 'number' ? flags : 0;
    return (f & (O_CREAT | O_TRUNC)) ? [typeof path === 'string' ? path : path && path.path] : [];
  });
}

// The package's files go straight into the in-memory file system, each a view of the package's
// bytes, as its own write keeps bytes it may own (`contents`, used up to `usedBytes`): the generic
// route looks the path up again to create, open, truncate and write each one, 25 to 35 ms for the
// package's 860 files. Set in the preRun below, which the runtime calls before the package's loader.
function twUnpackStraight() {
  var generic = Module.FS_createDataFile;
  var folders = {};
  Module.FS_createDataFile = function (path, name, data, canRead, canWrite, canOwn) {
    if (name || !canOwn || !(data instanceof Uint8Array)) {
      return generic.apply(null, arguments);
    }
    var slash = path.lastIndexOf('/');
    var folderPath = path.slice(0, slash) || '/';
    var folder = folders[folderPath] || (folders[folderPath] = FS.lookupPath(folderPath).node);
    var S_IFREG = 32768;
    var node = folder.node_ops.mknod(folder, path.slice(slash + 1), (FS.getMode(canRead, canWrite) & 4095) | S_IFREG, 0);
    node.contents = data;
    node.usedBytes = data.length;
    return node;
  };
}

// The program decodes its own images and sounds: the package's files are not decoded by the browser.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
Module.preRun = Module.preRun || [];
Module.postRun = Module.postRun || [];
Module.postRun.unshift(function () { performance.mark('tarnwick-started'); });
Module.preRun.push(function () {
  // SDL draws through WebGL here: its GLES2 renderer, whatever the window backend prefers for the
  // desktop (SDL reads its hints from the environment too).
  ENV.SDL_RENDER_DRIVER = 'opengles2';
  twUnpackStraight();
  // Marks of the start for bench/web: the runtime prepares, the data folder is read, main() returned.
  performance.mark('tarnwick-prerun');
  FS.mkdir(twData.folder);
  FS.mount(IDBFS, {}, twData.folder);
  addRunDependency('tw-data');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('web: the stored data folder could not be read (' + error + '); starting without it');
    }
    twWatchWrites();
    performance.mark('tarnwick-data-read');
    removeRunDependency('tw-data');
  });
});

// The tab hides or the page goes away: the application stores what it keeps on leaving, and
// whatever is still waiting goes to IndexedDB now.
function twVisibility(hidden) {
  if (Module.calledRun) {
    Module._tw_web_set_hidden(hidden ? 1 : 0);
  }
  if (hidden) {
    twFlush();
  }
}
addEventListener('pagehide', function () { twVisibility(true); });
document.addEventListener('visibilitychange', function () {
  twVisibility(document.visibilityState === 'hidden');
});

// The browser keeps its own keys (reload, zoom, full screen, tabs, developer tools): they never reach
// the program, whose keyboard handling would swallow them. The games' undo and redo stay ours.
function twBrowserKey(event) {
  var ours = (event.ctrlKey || event.metaKey) && !event.altKey && /^[zy]$/i.test(event.key);
  return /^F([1-9]|1[0-2])$/.test(event.key) || ((event.ctrlKey || event.metaKey) && !ours);
}
['keydown', 'keyup', 'keypress'].forEach(function (type) {
  addEventListener(type, function (event) {
    if (twBrowserKey(event)) {
      event.stopImmediatePropagation();
    }
  }, true);
});

// The driver of docs/driver.md: one command in, its JSON answer out ("" for blank and comment lines).
window.tarnwickDriver = function (line) {
  return Module.ccall('tw_web_drive', 'string', ['string'], [String(line)]);
};
window.tarnwickData = twData;
