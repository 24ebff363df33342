# The browser build (configured through emcmake by scripts/web). Its libraries come from the cache
# folder scripts/web fills (JP_WEB_DEPS): SDL2, Bullet and SQLite built for WebAssembly, and the
# header-only ones copied from the host's packages. Tests, benchmarks, tools and packaging are
# desktop-only and stay out.
set(JP_WEB_DEPS "$ENV{HOME}/.cache/jellypress/web-deps" CACHE PATH "Libraries built for WebAssembly")
if(NOT EXISTS "${JP_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${JP_WEB_DEPS}/lib/libmeshoptimizer.a"
   OR NOT EXISTS "${JP_WEB_DEPS}/lib/libz.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${JP_WEB_DEPS}: build with scripts/web")
endif()
set(JP_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# One target at a time compiles here; a precompiled header shared between targets buys nothing.
set(JP_PCH OFF CACHE BOOL "" FORCE)

# The game reports bad content and I/O with exceptions; the browser build must catch them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions "-L${JP_WEB_DEPS}/lib")
# What Debian's Emscripten standard library lacks of C++20 (coroutines under their final names, the
# floating-point <charconv>) comes from app/web/compat.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/app/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(jp_web_include "${JP_WEB_DEPS}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${jp_web_include}")
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${jp_web_include}"
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${jp_web_include}")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${JP_WEB_DEPS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${jp_web_include}")
find_package(Threads REQUIRED)
# The model reader's tinygltf: its one header from the cache, its implementation compiled here.
add_library(jp_web_tinygltf STATIC "${PROJECT_SOURCE_DIR}/app/web/TinyGltfLibrary.cpp")
target_include_directories(jp_web_tinygltf SYSTEM PUBLIC "${jp_web_include}")
target_include_directories(jp_web_tinygltf SYSTEM PRIVATE "${jp_web_include}/stb")  # "stb_image.h"

add_library(TinyGLTF::TinyGLTF ALIAS jp_web_tinygltf)
set(ZLIB_LIBRARY "${JP_WEB_DEPS}/lib/libz.a" CACHE FILEPATH "zlib built for WebAssembly")
set(ZLIB_INCLUDE_DIR "${jp_web_include}" CACHE PATH "zlib's headers")
add_library(meshoptimizer::meshoptimizer STATIC IMPORTED)
set_target_properties(meshoptimizer::meshoptimizer PROPERTIES
  IMPORTED_LOCATION "${JP_WEB_DEPS}/lib/libmeshoptimizer.a" INTERFACE_INCLUDE_DIRECTORIES "${jp_web_include}")

# pkg-config finds SDL2 and Bullet in the cache, and the GL and stb entries written here: WebGL 2
# is OpenGL ES 3.0, whose header the desktop's GL loader include maps to (app/web/gl).
set(jp_web_pc "${CMAKE_BINARY_DIR}/pkgconfig")
file(WRITE "${jp_web_pc}/epoxy.pc" "Name: epoxy\nDescription: OpenGL ES 3.0 (WebGL 2)\nVersion: 1.5\n"
  "Cflags: -I${PROJECT_SOURCE_DIR}/app/web/gl\nLibs:\n")
file(WRITE "${jp_web_pc}/stb.pc" "Name: stb\nDescription: stb headers\nVersion: 1\n"
  "Cflags: -I${jp_web_include}\nLibs:\n")
set(ENV{PKG_CONFIG_LIBDIR} "${JP_WEB_DEPS}/lib/pkgconfig:${jp_web_pc}")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Emscripten's link step runs its JavaScript tools under node, which must find Debian's node
# modules (acorn) even when node itself comes from elsewhere.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
