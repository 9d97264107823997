# The browser build's toolchain: Debian's emscripten, plus what its own file gets wrong here.
# The libraries built by scripts/web-libs live outside the compiler's sysroot, so CMake may find
# packages, headers and libraries on CMAKE_PREFIX_PATH as well as inside it.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# emcmake would add --experimental-wasm-threads, which Node 20 refuses; plain node runs the
# single-threaded programs this build makes.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node)
