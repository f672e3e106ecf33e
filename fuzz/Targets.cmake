# The fuzz targets, in a sanitised clang build (the root CMakeLists includes this file once every
# library exists, and tw_library instruments the libraries for libFuzzer), so they link the very
# libraries the game and the tests are made of. fuzz/build.sh makes such a build without the tests.
set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(tw_fuzz_support STATIC ${_fuzz_dir}/FuzzSupport.cpp ${_fuzz_dir}/GameWorld.cpp ${_fuzz_dir}/JsonMutator.cpp)
target_link_libraries(tw_fuzz_support PUBLIC tw_engine_platform tw_game spdlog::spdlog)
target_compile_options(tw_fuzz_support PRIVATE -fsanitize=fuzzer-no-link)
tw_warnings(tw_fuzz_support)

# Third-party code, compiled as it is: without our warnings, and checked for what matters in a
# decoder of outside bytes (memory errors), not for its pedantries (memcpy of nothing from null).
add_library(tw_fuzz_stb OBJECT ${_fuzz_dir}/StbImplementations.cpp)
target_link_libraries(tw_fuzz_stb PRIVATE tw_stb)
target_compile_options(tw_fuzz_stb PRIVATE -w -fno-sanitize=undefined -fsanitize=fuzzer-no-link)

add_custom_target(tw_fuzz_targets)

# A target named <name>_fuzz from <name>_fuzz.cpp, made in <build>/fuzz/; its seeds are in
# corpus/<name>/ (the save reader's: the files directly in corpus/).
function(tw_fuzz_target name)
  add_executable(${name}_fuzz ${_fuzz_dir}/${name}_fuzz.cpp)
  target_link_libraries(${name}_fuzz PRIVATE ${ARGN})
  target_include_directories(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer-no-link)
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  tw_warnings(${name}_fuzz)
  add_dependencies(tw_fuzz_targets ${name}_fuzz)
endfunction()

tw_fuzz_target(save_reader tw_engine_nrbf)
tw_fuzz_target(template tw_fuzz_support tw_fuzz_stb tw_engine_all tw_game)
tw_fuzz_target(scene tw_fuzz_support tw_fuzz_stb tw_engine_all tw_game)
tw_fuzz_target(content tw_fuzz_support tw_fuzz_stb tw_engine_all tw_game)
tw_fuzz_target(replay tw_fuzz_support tw_fuzz_stb tw_engine_input)
tw_fuzz_target(prefs tw_fuzz_support tw_fuzz_stb tw_engine_platform)
tw_fuzz_target(audio_clip tw_fuzz_support tw_fuzz_stb tw_engine_audio)
tw_fuzz_target(wav_clip tw_fuzz_support tw_fuzz_stb tw_engine_audio)
tw_fuzz_target(image tw_fuzz_support tw_fuzz_stb tw_engine_render)
tw_fuzz_target(obj_model tw_fuzz_support tw_fuzz_stb tw_engine_render)
tw_fuzz_target(material tw_fuzz_support tw_fuzz_stb tw_engine_render)
