# The fuzz targets. They are not part of the ordinary build: fuzz/build.sh makes a second build
# of the game with clang, every library instrumented for libFuzzer, and FuzzBuild.cmake includes
# this file into it once every library exists.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(tw_fuzz_support STATIC ${_dir}/FuzzSupport.cpp ${_dir}/GameWorld.cpp ${_dir}/JsonMutator.cpp)
target_link_libraries(tw_fuzz_support PUBLIC tw_engine_platform tw_game spdlog::spdlog)
tw_warnings(tw_fuzz_support)

# Third-party code, compiled as it is: without our warnings, and checked for what matters in a
# decoder of outside bytes (memory errors), not for its pedantries (memcpy of nothing from null).
add_library(tw_fuzz_stb OBJECT ${_dir}/StbImplementations.cpp)
target_link_libraries(tw_fuzz_stb PRIVATE tw_stb)
target_compile_options(tw_fuzz_stb PRIVATE -w -fno-sanitize=undefined)

add_custom_target(tw_fuzz_targets)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)

# A target named <name>_fuzz from <name>_fuzz.cpp; its seeds are in corpus/<name>/.
function(tw_fuzz_target name)
  add_executable(${name}_fuzz ${_dir}/${name}_fuzz.cpp)
  target_link_libraries(${name}_fuzz PRIVATE tw_fuzz_support tw_fuzz_stb ${ARGN})
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  tw_warnings(${name}_fuzz)
  add_dependencies(tw_fuzz_targets ${name}_fuzz)
endfunction()

tw_fuzz_target(template tw_engine_all tw_game)
tw_fuzz_target(scene tw_engine_all tw_game)
tw_fuzz_target(content tw_engine_all tw_game)
tw_fuzz_target(replay tw_engine_input)
tw_fuzz_target(prefs tw_engine_platform)
tw_fuzz_target(audio_clip tw_engine_audio)
tw_fuzz_target(wav_clip tw_engine_audio)
tw_fuzz_target(image tw_engine_render)
tw_fuzz_target(obj_model tw_engine_render)
tw_fuzz_target(material tw_engine_render)
