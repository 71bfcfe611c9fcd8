# Helpers that keep the build layout uniform: a layer is one library made of every
# source under its folder; a test area is one GoogleTest program made of every
# test source under its folder; a benchmark is one Google Benchmark program.

# Warnings are errors in our own code (never in generated or third-party code).
set(ZR_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
# GCC 12 reports -Wrestrict inside libstdc++'s string code for "text" + std::string temporaries
# once it inlines at -O2 and above: a known false positive of GCC 12 (bug 105651, fixed in 13).
# It also reports -Wfree-nonheap-object when it inlines the destruction of a std::vector copied
# from a range at -O3 (the storage came from operator new a few lines earlier), another of its
# false positives. Only those checks, and only for GCC 12; every other compiler keeps them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZR_WARNINGS -Wno-restrict -Wno-free-nonheap-object)
  # With precompiled headers (cmake/ZrPrecompiled.cmake) its optimised builds also report the
  # string code they inline from the standard headers as out-of-bounds copies (-Warray-bounds,
  # -Wstringop-overflow, -Wstringop-overread) where a literal and a std::string are joined: the
  # same false positives, kept quiet when the standard headers are read as text. Unoptimised
  # builds and builds without precompiled headers keep these checks.
  # Its -O3 inliner reports -Wmaybe-uninitialized through a std::string inside a braced list
  # of aggregates (the tests' tables of cases), another known false positive of it; optimised
  # builds only, as the others.
  list(APPEND ZR_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    foreach(w array-bounds stringop-overflow stringop-overread)
      list(APPEND ZR_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-${w}>)
    endforeach()
  endif()
endif()

# clang reports a class declared with the other tag (struct/class), which matters only to the
# Microsoft ABI; we never build for it.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND ZR_WARNINGS -Wno-mismatched-tags)
endif()

function(zr_own_warnings target)
  target_compile_options(${target} PRIVATE ${ZR_WARNINGS})
endfunction()

# zr_layer(<name> <folder> [DEPS <targets>...] [EXTRA_SOURCES <files>...])
# Defines library zr::<name> from every .cpp under <folder>; with no sources yet it
# is an interface library, so later layers can already depend on it.
function(zr_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources OR ARG_EXTRA_SOURCES)
    add_library(zr_${name} STATIC ${sources} ${ARG_EXTRA_SOURCES})
    target_include_directories(zr_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(zr_${name} PUBLIC ${ARG_DEPS})
    zr_own_warnings(zr_${name})
  else()
    add_library(zr_${name} INTERFACE)
    target_include_directories(zr_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(zr_${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(zr::${name} ALIAS zr_${name})
endfunction()

# zr_use_fixtures(<target>): ZR_FIXTURES_DIR (tests/support/FixturesDir.h, read ahead of every
# source of the target) names the checkout's tests/fixtures folder at run time. Only the one
# generated source of zr_test_fixtures holds the folder's path: the target's own sources and
# command lines stay the same in every checkout, so the compiler cache serves them to all.
function(zr_use_fixtures target)
  if(NOT TARGET zr_test_fixtures)
    set(ZR_FIXTURES_PATH "${PROJECT_SOURCE_DIR}/tests/fixtures")
    configure_file(${PROJECT_SOURCE_DIR}/tests/support/FixturesDir.cpp.in
                   ${PROJECT_BINARY_DIR}/generated/test_support/FixturesDir.cpp @ONLY)
    add_library(zr_test_fixtures STATIC ${PROJECT_BINARY_DIR}/generated/test_support/FixturesDir.cpp)
    target_include_directories(zr_test_fixtures PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
    # A target whose precompiled header holds FixturesDir.h reads it from there (a header forced
    # ahead of the precompiled one would keep the compiler from using it).
    target_compile_options(zr_test_fixtures INTERFACE
      "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:ZR_FIXTURES_IN_PCH>>>:-includeFixturesDir.h>")
  endif()
  target_link_libraries(${target} PRIVATE zr_test_fixtures)
endfunction()

# zr_test_area(<area> [DEPS <targets>...])
# One test program test_<area> from every .cpp under tests/<area>/.
function(zr_test_area area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${area}")
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zr_use_fixtures(${exe})
  zr_own_warnings(${exe})
  # A sanitizer test program lists its tests in well under a second, but on a machine busy with
  # the clang tree's build beside the suite the listing has taken more than the default 5 s.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests
                       PROPERTIES TIMEOUT 300)
endfunction()

# zr_bench(<name> [DEPS <targets>...]): bench_<name> from every .cpp under bench/<name>/.
function(zr_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/bench/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${name} ${sources})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  zr_use_fixtures(bench_${name})
  zr_own_warnings(bench_${name})
endfunction()
