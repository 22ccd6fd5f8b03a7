# The page, in STOREYS_WEB_OUTPUT (build/web/ from `make web`): index.html, index.js, index.wasm,
# index.data (the designer data and the fonts cut to what the game shows), page.js, the manifest
# with its icons and the service worker.
set(STOREYS_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(web_src ${CMAKE_SOURCE_DIR}/packaging/web)
find_program(STOREYS_NODE node REQUIRED)
find_program(STOREYS_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The program's own code, as on the desktop, and the browser's main.
file(GLOB_RECURSE app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER app_srcs EXCLUDE REGEX "/app/(main|web/main)\\.cpp$")
add_library(storeys_app STATIC ${app_srcs})
# wasm-ld searches every archive for what is still missing: no rescan group is needed.
target_link_libraries(storeys_app PUBLIC ${STOREYS_ALL_LIBS})

# The fonts the game opens, cut to the characters it can show (Debian's fonttools).
set(font_dir /usr/share/fonts/truetype/dejavu)
set(fonts ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(OUTPUT ${fonts}
  COMMAND ${STOREYS_DEBIAN_PYTHON} ${web_src}/subset-fonts.py ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/fonts
          ${font_dir}/DejaVuSans.ttf ${font_dir}/DejaVuSans-Bold.ttf
  DEPENDS ${web_src}/subset-fonts.py ${data_files}
  COMMENT "Cutting the fonts to the game's characters"
  VERBATIM)
add_custom_target(storeys_web_fonts DEPENDS ${fonts})

add_executable(storeys_web app/web/main.cpp)
add_dependencies(storeys_web storeys_web_fonts storeys_version)
target_include_directories(storeys_web PRIVATE ${STOREYS_VERSION_INCLUDE_DIR})
target_link_libraries(storeys_web PRIVATE storeys_app)
set_target_properties(storeys_web PROPERTIES OUTPUT_NAME index SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${STOREYS_WEB_OUTPUT})
set(web_link
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -lidbfs.js -lopenal -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_storeys_probe']"
  -sMINIFY_HTML=0 "SHELL:--shell-file ${web_src}/shell.html"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserCalls.js"
  # The fonts go where the desktop finds them (engine/render/FontLibrary).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
target_link_options(storeys_web PRIVATE ${web_link})
set_property(TARGET storeys_web APPEND PROPERTY LINK_DEPENDS ${web_src}/shell.html
             ${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserCalls.js ${fonts} ${data_files})

# The icons the manifest lists, drawn by the desktop's icon tool (run under node).
add_executable(storeys_icon ${CMAKE_SOURCE_DIR}/tools/icon/main.cpp ${CMAKE_SOURCE_DIR}/tools/icon/IconPainter.cpp)
target_include_directories(storeys_icon SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_options(storeys_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set(icon_sizes 180 192 512)
set(icons)
foreach(size IN LISTS icon_sizes)
  list(APPEND icons ${STOREYS_WEB_OUTPUT}/icons/storeys-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND ${STOREYS_NODE} --no-experimental-fetch $<TARGET_FILE:storeys_icon> ${CMAKE_BINARY_DIR}/icons ${icon_sizes}
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_BINARY_DIR}/icons -DTO=${STOREYS_WEB_OUTPUT}/icons "-DSIZES=${icon_sizes}"
          -P ${CMAKE_SOURCE_DIR}/cmake/WebIcons.cmake
  DEPENDS storeys_icon ${CMAKE_SOURCE_DIR}/cmake/WebIcons.cmake
  COMMENT "Drawing the page's icons"
  VERBATIM)

# The page's own files, then the service worker that keeps this build of all of them.
set(page_files ${STOREYS_WEB_OUTPUT}/page.js ${STOREYS_WEB_OUTPUT}/manifest.webmanifest)
add_custom_command(OUTPUT ${page_files}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/page.js ${web_src}/manifest.webmanifest ${STOREYS_WEB_OUTPUT}/
  DEPENDS ${web_src}/page.js ${web_src}/manifest.webmanifest
  VERBATIM)
add_custom_target(storeys_web_page ALL DEPENDS ${icons} ${page_files})
add_custom_target(storeys_web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${STOREYS_WEB_OUTPUT} -DTEMPLATE=${web_src}/sw.js.in
          -DVERSION_HEADER=${STOREYS_VERSION_INCLUDE_DIR}/StoreysVersion.h -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  VERBATIM)
add_dependencies(storeys_web_worker storeys_web storeys_web_page)

# What the browser build does differently, checked under node (tests/web/checks); `make test-web`
# runs it.
add_executable(storeys_web_checks ${CMAKE_SOURCE_DIR}/tests/web/checks/WebChecks.cpp)
target_link_libraries(storeys_web_checks PRIVATE engine_platform engine_core)
target_link_options(storeys_web_checks PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserCalls.js")
