# cmake -DFROM=... -DTO=... -DSIZES=... -P WebIcons.cmake: the icon tool's <N>x<N>/apps/storeys.png
# as the page's icons/storeys-<N>.png.
file(MAKE_DIRECTORY ${TO})
foreach(size IN LISTS SIZES)
  file(COPY_FILE ${FROM}/${size}x${size}/apps/storeys.png ${TO}/storeys-${size}.png)
endforeach()
