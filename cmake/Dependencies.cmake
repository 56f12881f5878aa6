# Every dependency comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(pugixml REQUIRED)
if(EMSCRIPTEN)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
  # The web build links static libraries (scripts/web-deps): each brings the ones it needs.
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${SDL2_STATIC_LDFLAGS})
else()
  # The mixer, the font engine and the image codecs are loaded when first used
  # (engine/backends/sdl/LateLibraries.h), not linked: their headers are all the build needs.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_LATE REQUIRED SDL2_image SDL2_ttf SDL2_mixer)
  target_include_directories(PkgConfig::SDL2 INTERFACE ${SDL2_LATE_INCLUDE_DIRS})
  # The asset tools only; the web build takes the resource tree of a native build.
  pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
endif()
if(TW_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TW_BENCH)
  find_package(benchmark REQUIRED)
endif()
if(NOT TARGET RapidJSON::RapidJSON)
  add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
  target_include_directories(RapidJSON::RapidJSON INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
endif()
