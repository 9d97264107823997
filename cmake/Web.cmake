# The browser build's settings, before the packages are found (see scripts/web).

# The game reads JSON with nlohmann_json, which reports bad files by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What the compiler's libc++ 13 lacks of C++20 (coroutines in std, std::bit_cast, to_chars and
# from_chars of floating-point numbers).
set(QV_WEB_COMPAT ${CMAKE_SOURCE_DIR}/cmake/web-compat)
add_compile_options("SHELL:-isystem ${QV_WEB_COMPAT}" "SHELL:-include ${QV_WEB_COMPAT}/libcxx13.h"
                    -Wno-deprecated-experimental-coroutine)

# SDL2_image reads PNG and JPEG with its own stb_image there, yet its CMake package still asks
# for libpng and libjpeg; nothing of theirs is linked.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)

# Header-only, from Debian's packages, copied apart so that no other header of the build
# machine's /usr/include can slip in: nlohmann_json, and fontconfig's declarations for
# engine/FontconfigLibrary.h (the page has no fontconfig, so text the font lacks keeps its boxes).
set(QV_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(COPY /usr/include/nlohmann /usr/include/fontconfig DESTINATION ${QV_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${QV_WEB_HEADERS})

# The page posts through the browser's fetch(), so there is no libcurl; the assets are packed
# into its virtual file system (app/CMakeLists.txt) under /assets.
set(QV_ASSET_DIR "/assets")
