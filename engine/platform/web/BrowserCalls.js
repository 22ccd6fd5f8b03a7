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
});
