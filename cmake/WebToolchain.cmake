# The web build: emscripten's own toolchain, with the libraries scripts/web-deps builds from Debian's
# source packages (SDL2 and its satellites, FreeType, libpng, libjpeg, zlib, SQLite, pugixml, RapidJSON).
# TW_WEB_DEPS names their prefix; without it the script is run (it builds once, then reuses its cache).

if(DEFINED ENV{EMSCRIPTEN})
  set(tw_emscripten_root "$ENV{EMSCRIPTEN}")
else()
  set(tw_emscripten_root /usr/share/emscripten)
endif()
include(${tw_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

if(NOT TW_WEB_DEPS AND DEFINED ENV{TW_WEB_DEPS})
  set(TW_WEB_DEPS "$ENV{TW_WEB_DEPS}")
endif()
if(NOT TW_WEB_DEPS)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-deps
    OUTPUT_VARIABLE tw_deps_out RESULT_VARIABLE tw_deps_failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(tw_deps_failed)
    message(FATAL_ERROR "scripts/web-deps could not build the web libraries")
  endif()
  string(REGEX REPLACE ".*\n" "" TW_WEB_DEPS "${tw_deps_out}")
endif()
# The try-compiles of the configure step load this file again in their own processes.
set(ENV{TW_WEB_DEPS} "${TW_WEB_DEPS}")
set(TW_WEB_DEPS "${TW_WEB_DEPS}" CACHE PATH "Prefix of the web build's libraries (scripts/web-deps)")

list(APPEND CMAKE_FIND_ROOT_PATH "${TW_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${TW_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# No exception catching: with this emscripten's exceptions in JavaScript, every call that may throw
# from a function with something to destroy would go out through a JavaScript trampoline, and the
# code catches nothing (a throw is a fault that ends the program, as an abort). The floating-point
# <charconv> this libc++ lacks comes from web/FloatCharconv.h. rapidjson's member iterators trip
# clang's C++20 reversed-operator warning (as in the fuzz build).
set(CMAKE_CXX_FLAGS_INIT
    "-fno-exceptions -Wno-ambiguous-reversed-operator -include ${CMAKE_CURRENT_LIST_DIR}/../web/FloatCharconv.h")
# A build folder configured while the web build still caught exceptions keeps that in its cache.
foreach(tw_flags CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS)
  if("${${tw_flags}}" MATCHES "(^| )-fexceptions( |$)")
    string(REGEX REPLACE "(^| )-fexceptions( |$)" "\\1" tw_kept "${${tw_flags}}")
    if(tw_flags STREQUAL "CMAKE_CXX_FLAGS")
      string(PREPEND tw_kept "-fno-exceptions ")
    endif()
    string(STRIP "${tw_kept}" tw_kept)
    set(${tw_flags} "${tw_kept}" CACHE STRING "" FORCE)
  endif()
endforeach()
