# Helpers shared by every folder: one library per folder, tests and benchmarks beside them.

function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(TW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzing build instruments every library for libFuzzer's coverage; fuzz/ links the targets.
if(TW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TW_FUZZ needs clang: configure with the fuzz preset or CC=clang CXX=clang++")
  endif()
  # rapidjson's member iterators trip clang's C++20 reversed-operator warning, and one of its
  # pointer sums trips the sanitizer (fuzz/sanitizer-ignorelist.txt says which).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -Wno-ambiguous-reversed-operator
    -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/../fuzz/sanitizer-ignorelist.txt)
  add_link_options(-fsanitize=address,undefined)
endif()

# The standard headers most sources include, precompiled once per build rather than parsed for every
# source: the libraries share one precompiled header, the test programs another (with the test
# framework). A precompiled header is only taken where the flags and defines match, so each side
# sets the same ones: -pthread, which some libraries' flags bring (it defines _REENTRANT), and a
# library with options of its own (an optimisation level) sets DISABLE_PRECOMPILE_HEADERS. The web
# build compiles each source on its own, so a source that forgets an include still fails there.
set(TW_STD_HEADERS <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream> <string> <string_view>
    <unordered_map> <utility> <vector>)

function(tw_std_headers)
  if(TARGET tw_std_headers)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/tw_std_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled standard headers' own library.\n")
  add_library(tw_std_headers STATIC ${source})
  target_precompile_headers(tw_std_headers PRIVATE ${TW_STD_HEADERS})
  target_compile_options(tw_std_headers PRIVATE -pthread)
  tw_warnings(tw_std_headers)
endfunction()

# tw_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ...)
function(tw_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tw_warnings(${name})
  # Not in the web build (see above); there -pthread would also make the code need shared memory.
  if(NOT EMSCRIPTEN)
    tw_std_headers()
    target_compile_options(${name} PRIVATE -pthread)
    target_precompile_headers(${name} REUSE_FROM tw_std_headers)
  endif()
endfunction()

# What every test program shares: the framework, the folders it knows and the warnings.
function(tw_test_setup name)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_RES_DIR="${TW_RES_DIR}" TW_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  target_compile_options(${name} PRIVATE -pthread)
  tw_warnings(${name})
endfunction()

# One program precompiles the framework's header and the standard ones, every test program reuses
# that (the flags match, as tw_test_setup sets them).
function(tw_test_headers)
  if(TARGET tw_test_headers)
    return()
  endif()
  # CONFIGURE writes only when the text changes, so configuring again rebuilds nothing.
  set(source ${CMAKE_BINARY_DIR}/tw_test_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own program; gtest_main is its main.\n")
  add_executable(tw_test_headers ${source})
  target_precompile_headers(tw_test_headers PRIVATE <gtest/gtest.h> ${TW_STD_HEADERS})
  tw_test_setup(tw_test_headers)
endfunction()

# tw_test(NAME SOURCES a_test.cpp DEPS lib ...): a GoogleTest program registered with CTest.
# Tests run with the source tree's root as working directory and know the built resource tree.
function(tw_test name)
  if(NOT TW_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  tw_test_headers()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  tw_test_setup(${name})
  target_precompile_headers(${name} REUSE_FROM tw_test_headers)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# tw_bench(NAME SOURCES a_bench.cpp DEPS lib ...): a Google Benchmark program (not run by CTest).
function(tw_bench name)
  if(NOT TW_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_RES_DIR="${TW_RES_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  tw_warnings(${name})
endfunction()
