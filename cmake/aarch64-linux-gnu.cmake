# Cross build for 64-bit ARM Linux on Debian: the aarch64 cross compiler, the :arm64 multiarch
# packages of every library (scripts/install-deps-arm64), and qemu-user to run what it builds.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The :arm64 packages live in the host's tree (/usr/lib/aarch64-linux-gnu, /usr/include) and the
# cross C library in /usr/aarch64-linux-gnu; CMAKE_LIBRARY_ARCHITECTURE picks the arm64 folders.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The native libraries sit beside the arm64 ones; a find must never fall back on them.
list(APPEND CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/include/x86_64-linux-gnu
     /lib/x86_64-linux-gnu)

# pkg-config (FindCURL, FindPkgConfig) must read the arm64 .pc files, not the native ones.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# CTest and gtest_discover_tests run the test programs under emulation, as there is no binfmt.
# The runtime is the multiarch libc6:arm64 that the -dev packages bring: "-L /" keeps its loader
# and its C library together (the cross libc6-arm64-cross is only linked against).
find_program(QV_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QV_QEMU_AARCH64};-L;/")
