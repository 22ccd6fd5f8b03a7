# The browser build's platform: Debian's emscripten, with the libraries that
# scripts/build-web-libs.sh built from Debian's source packages into STOREYS_WEB_PREFIX. The
# libraries are linked (there is nothing to open at run time in a page), and the page runs on one
# thread, so that any static host can serve it.
set(STOREYS_WEB_PREFIX "" CACHE PATH "The prefix that scripts/build-web-libs.sh printed")
if(NOT EXISTS "${STOREYS_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "STOREYS_WEB_PREFIX ('${STOREYS_WEB_PREFIX}') holds no built web libraries: "
                      "`make web` builds them with scripts/build-web-libs.sh and passes the prefix")
endif()
set(web_include ${STOREYS_WEB_PREFIX}/include)
set(web_lib ${STOREYS_WEB_PREFIX}/lib)

# Routines and tweens catch what a step throws (it is logged and the game goes on); emscripten
# compiles catching out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has coroutines only as std::experimental (engine/core/Coroutine.h); clang 14 warns
# that it will drop that form, which this toolchain's library still needs.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(storeys_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  foreach(lib IN LISTS ARG_LIBS)
    target_link_libraries(${name} INTERFACE ${web_lib}/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${ARG_LINK})
endfunction()

storeys_web_library(sdl2_lib INCLUDES ${web_include} ${web_include}/SDL2 LIBS SDL2)
storeys_web_library(sdl2_ttf_lib INCLUDES ${web_include} ${web_include}/SDL2 LIBS SDL2_ttf freetype
                    LINK sdl2_lib)
storeys_web_library(openal_lib LINK -lopenal)
storeys_web_library(recast_nav INCLUDES ${web_include}/recastnavigation LIBS DetourCrowd Detour Recast)
storeys_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS sqlite3)
storeys_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
# Nothing to link: the page has one thread.
storeys_web_library(Threads::Threads)
set(STB_INCLUDE_DIR ${web_include}/stb)
set(STOREYS_PLATFORM_DEPS sdl2_lib sdl2_ttf_lib openal_lib)
set(STOREYS_PLATFORM web CACHE STRING "The platform folder below engine/platform that this build uses")
