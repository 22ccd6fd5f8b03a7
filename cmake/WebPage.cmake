# The page: build/web/ (set by STOREYS_WEB_OUTPUT) with index.html, index.js, index.wasm and
# index.data (the designer data and the fonts).
