# Bounded libFuzzer runs of the parsers of designer files, replays and preferences, as ctests of
# the ordinary build (the save reader's run is registered beside the interop tests). Each
# fuzz.<name> runs one target over its seeds for a short while and fails on any crash, leak, hang
# or sanitiser report. A sanitised clang build has the targets already (fuzz/Targets.cmake);
# any other build makes them first in a second build of its own with clang (fuzz.build, build.sh).
# Without clang++ none of them is registered.
if(NOT TW_FUZZ)
  return()
endif()
# Seconds per target: together a few minutes, and still thousands of inputs for the fast ones.
set(_fuzz_seconds 20)
set(_fuzz_names template scene content replay prefs wav_clip audio_clip image obj_model material)

if(TW_FUZZ_IN_BUILD)
  foreach(_name ${_fuzz_names})
    add_test(NAME fuzz.${_name} COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_target.sh ${_name} ${_fuzz_seconds} ${CMAKE_BINARY_DIR})
    # COST: ctest starts the long runs first, so none of them is left to run alone at the end.
    set_tests_properties(fuzz.${_name} PROPERTIES TIMEOUT 300 COST ${_fuzz_seconds})
  endforeach()
  return()
endif()

find_program(TW_FUZZ_CLANGXX clang++)
if(NOT TW_FUZZ_CLANGXX)
  message(STATUS "fuzz: clang++ not found; the fuzz runs are off")
  return()
endif()
set(_fuzz_build ${CMAKE_BINARY_DIR}/fuzz-targets)
add_test(NAME fuzz.build COMMAND ${CMAKE_SOURCE_DIR}/fuzz/build.sh ${_fuzz_build})
# A second build of the whole game: it takes every core it is given.
set_tests_properties(fuzz.build PROPERTIES TIMEOUT 3600 FIXTURES_SETUP tw_fuzz_targets PROCESSORS 2
  ENVIRONMENT "FUZZ_CXX=${TW_FUZZ_CLANGXX}")
foreach(_name ${_fuzz_names})
  add_test(NAME fuzz.${_name} COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_target.sh ${_name} ${_fuzz_seconds} ${_fuzz_build})
  set_tests_properties(fuzz.${_name} PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED tw_fuzz_targets)
endforeach()
