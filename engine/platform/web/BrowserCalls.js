// The browser's side of the web back ends (declared in BrowserCalls.h).
mergeInto(LibraryManager.library, {
  storeys_decomposed_without_marks: function (text) {
    const plain = UTF8ToString(text).normalize('NFD').replace(/\p{Mn}/gu, '');
    const size = lengthBytesUTF8(plain) + 1;
    const out = _malloc(size);
    stringToUTF8(plain, out, size);
    return out;
  },
  storeys_decomposed_without_marks__deps: ['malloc'],

  storeys_vibrate: function (times, count) {
    // Chrome refuses (and says so on the console) before the first touch of the page.
    if (typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    const pattern = [];
    for (let i = 0; i < count; ++i) pattern.push(HEAP32[(times >> 2) + i]);
    navigator.vibrate(pattern);
  },

  storeys_online: function () {
    return navigator.onLine ? 1 : 0;
  },

  storeys_console: function (level, text) {
    const line = UTF8ToString(text);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
  },

  storeys_sync_save: function () {
    if (Module.storeysSyncSave) Module.storeysSyncSave();
  },

  storeys_save_refused__deps: ['malloc'],
  storeys_save_refused: function () {
    const why = Module.storeysSaveRefused ? Module.storeysSaveRefused() : '';
    if (!why) return 0;
    const size = lengthBytesUTF8(why) + 1;
    const out = _malloc(size);
    stringToUTF8(why, out, size);
    return out;
  },

  storeys_screen_insets: function (top, right, bottom, left) {
    const insets = Module.storeysInsets ? Module.storeysInsets() : [0, 0, 0, 0];
    HEAPF32[top >> 2] = insets[0];
    HEAPF32[right >> 2] = insets[1];
    HEAPF32[bottom >> 2] = insets[2];
    HEAPF32[left >> 2] = insets[3];
  },

  // Emscripten's OpenAL plays on one WebAudio context per OpenAL context.
  storeys_page_hidden: function (hidden) {
    const contexts = typeof AL !== 'undefined' && AL.contexts ? Object.values(AL.contexts) : [];
    for (const context of contexts) {
      const audio = context && context.audioCtx;
      if (!audio) continue;
      if (hidden && audio.state === 'running') {
        audio.suspend();
        context.storeysSuspended = true;
      } else if (!hidden && context.storeysSuspended) {
        context.storeysSuspended = false;
        audio.resume();
      }
    }
    if (hidden && Module.storeysSyncSave) Module.storeysSyncSave();
  },

  storeys_first_frame: function () {
    if (Module.storeysFirstFrame) Module.storeysFirstFrame();
  },

  storeys_graphics_driver__deps: ['malloc', '$GL'],
  storeys_graphics_driver: function () {
    const gl = GL.currentContext && GL.currentContext.GLctx;
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
    if (!name) return 0;
    const size = lengthBytesUTF8(name) + 1;
    const out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
  },
});
