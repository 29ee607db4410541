# The libraries in the browser: scripts/web/libraries builds them once from Debian's source
# packages into a prefix that scripts/build-web hands to CMake (CMAKE_FIND_ROOT_PATH), and copies
# the header-only ones there from Debian's packages. The targets take the names the desktop's
# finders give (cmake/DesktopLibraries.cmake), so every module links the same names everywhere.

# The game throws and catches at its boundaries; Emscripten leaves exceptions out by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 14 has the coroutine types only as the Coroutines TS's (Engine/Routines/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig")
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_path(BRACKWALL_WEB_HEADERS glm/glm.hpp REQUIRED)

function(brackwall_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

brackwall_web_library(PkgConfig::SDL2 SDL2::SDL2-static)
# SDL's sound calls these of Emscripten's own JavaScript, which Emscripten's port of SDL adds for it.
# (A file, as the names start with a dollar sign.)
target_link_options(PkgConfig::SDL2 INTERFACE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/WebSdlFunctions.json")
brackwall_web_library(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static)
brackwall_web_library(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
brackwall_web_library(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static)
brackwall_web_library(vorbisfile Vorbis::vorbisfile)
# The browser's OpenGL is WebGL 2, declared by the OpenGL ES 3 headers (Engine/Render/Gl.h).
brackwall_web_library(PkgConfig::EPOXY)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

foreach(name glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt spdlog::spdlog)
  brackwall_web_library(${name})
  target_include_directories(${name} INTERFACE "${BRACKWALL_WEB_HEADERS}")
endforeach()
# Debian's spdlog is built on the outside fmt (its tweakme.h says so); both compile in as headers.
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
