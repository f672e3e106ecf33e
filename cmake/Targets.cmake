# Our own targets compile warning-free with these; third-party headers come in as SYSTEM.
function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  # clang has no -Wshadow=local; the Release build (gcc) still checks it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
endfunction()

# Helpers for the project's own targets: warnings, libraries and test programs.

# A library of ours: sources globbed from its folder so adding a class is adding a file pair
# (or the sources given after the folder). Shared, so that the self-registering component and
# content types of a library are always present in every program that links it (a static
# archive would drop unreferenced ones).
function(tw_library target dir)
  if(ARGN)
    set(_srcs ${ARGN})
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  endif()
  if(NOT _srcs)
    # A folder whose classes are still being written: keep the target linkable meanwhile.
    set(_stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${_stub}" "// no sources yet\n")
    set(_srcs "${_stub}")
  endif()
  add_library(${target} SHARED ${_srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  tw_warnings(${target})
  target_include_directories(${target} PUBLIC ${TW_GENERATED_DIR})
  # Coverage for libFuzzer, in the code the fuzz targets reach.
  if(TW_FUZZ_IN_BUILD)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A test program for one folder: every *.cpp in it, discovered by ctest.
function(tw_test target dir)
  file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${target} ${_srcs})
  tw_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
