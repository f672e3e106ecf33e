# Every dependency comes from a Debian package installed by scripts/deps.sh.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
find_package(OpenAL REQUIRED)
find_package(ALSA REQUIRED)  # only to quiet what libasound prints on its own
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# Recast/Detour ship plain libraries and headers.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast)
find_library(RECAST_LIB Recast)
find_library(DETOUR_LIB Detour)
add_library(tw_recast INTERFACE)
target_include_directories(tw_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(tw_recast INTERFACE ${RECAST_LIB} ${DETOUR_LIB})

# Debian builds the stb implementations into libstb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb)
add_library(tw_stb INTERFACE)
target_include_directories(tw_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
find_library(STB_LIB stb)
target_link_libraries(tw_stb INTERFACE ${STB_LIB})

add_library(tw_bullet INTERFACE)
target_include_directories(tw_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(tw_bullet INTERFACE ${BULLET_LIBRARIES})
