'use strict';
// The page around the game (index.js): the loading indicator, the save folder on IndexedDB, the
// options the game starts with, the safe-area insets, the read-only probe for tests and the
// service worker that keeps the page for offline starts.
(function () {
  const loading = document.getElementById('loading');
  const loadingText = loading.querySelector('.text');
  const loadingFill = loading.querySelector('.fill');
  const canvas = document.getElementById('canvas');
  const insets = document.getElementById('insets');

  // The save lives in /save, copied to IndexedDB after every committed write (see syncSave).
  const save = { refused: '', syncing: false, pending: false, failed: false, copies: 0 };
  let firstFrameAt = null;  // milliseconds from the navigation

  function showFailure(text) {
    loading.classList.add('failed');
    loading.style.display = '';
    loadingText.textContent = text;
  }

  // One copy at a time; writes that come during one are kept by one more copy after it.
  function syncSave() {
    if (save.refused) return;
    if (save.syncing) {
      save.pending = true;
      return;
    }
    save.syncing = true;
    Module.FS.syncfs(false, function (error) {
      save.syncing = false;
      if (error && !save.failed) {
        save.failed = true;
        console.warn('storeys: the browser did not keep the save (' + error + '); progress stays in memory ' +
                     'until a later copy is kept');
      } else if (!error) {
        save.failed = false;
        save.copies++;
      }
      if (save.pending) {
        save.pending = false;
        syncSave();
      }
    });
  }

  // The safe area in CSS pixels from each edge, as the browser reports env(safe-area-inset-*).
  function readInsets() {
    const style = getComputedStyle(insets);
    return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
  }

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', '/save', '--content-dir', '/data',
                '--size', Math.max(1, Math.round(window.innerWidth)) + 'x' + Math.max(1, Math.round(window.innerHeight))],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (loaded/total)" while the data file comes.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) loadingFill.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + '%';
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir('/save');
      let idb = null;
      try {
        idb = window.indexedDB;
      } catch (e) {
        save.refused = String(e && e.message || e);
      }
      if (!idb) {
        save.refused = save.refused || 'no IndexedDB';
        return;
      }
      FS.mount(window.IDBFS, {}, '/save');  // emscripten's IndexedDB file system (-lidbfs.js)
      Module.addRunDependency('storeys-save');
      FS.syncfs(true, function (error) {
        if (error) {
          save.refused = String(error && error.message || error);
          FS.unmount('/save');
        }
        Module.removeRunDependency('storeys-save');
      });
      // Asked, not required: a browser that keeps the page's data anyway may say no.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    }],
    postRun: [function () { loading.style.display = 'none'; }],
    onAbort: function () { showFailure('Storeys stopped. Reload the page to play again.'); },
    // Called by the game (BrowserCalls.js).
    storeysSyncSave: syncSave,
    storeysSaveRefused: function () { return save.refused; },
    storeysInsets: readInsets,
    storeysFirstFrame: function () { firstFrameAt = performance.now(); },
  };

  // Leaving the page (another app, a closed tab) copies the save at once.
  window.addEventListener('pagehide', syncSave);

  // Read-only: what tests look at. Players never see it.
  window.storeys = {
    probe: function () {
      if (!Module.calledRun) return { state: 'Starting' };
      const probe = JSON.parse(Module.UTF8ToString(Module._storeys_probe()));
      probe.save = { refused: save.refused, syncing: save.syncing || save.pending, copies: save.copies };
      probe.firstFrameAt = firstFrameAt;
      return probe;
    },
  };

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('storeys: no offline copy of the page (' + e + ')');
      });
    });
  }
})();
