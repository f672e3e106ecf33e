# Included at the end of the root project() call of the fuzz build (fuzz/build.sh passes it as
# CMAKE_PROJECT_tillwork_INCLUDE). The root CMakeLists then goes on to define every library; the
# fuzz targets are added once it has, so they link the very libraries the game is made of.
# (A deferred call reads its variables when it runs, hence the variable.)
set(TW_FUZZ_TARGETS "${CMAKE_CURRENT_LIST_DIR}/Targets.cmake")
cmake_language(DEFER CALL include "${TW_FUZZ_TARGETS}")
