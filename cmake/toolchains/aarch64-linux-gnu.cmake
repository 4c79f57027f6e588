# Cross build for arm64 (what phones run) with Debian's cross compiler and the arm64 libraries
# installed beside the amd64 ones (multiarch: /usr/lib/aarch64-linux-gnu). Programs the build or
# CTest runs go through qemu's user emulation. scripts/cross-arm64.sh installs all of it and uses this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# CMAKE_LIBRARY_ARCHITECTURE points find_library and find_package at the multiarch folders; the
# headers are shared. pkg-config reads only the arm64 .pc files (and the architecture-free ones).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The arm64 loader and libc live in /usr/lib/aarch64-linux-gnu (multiarch), so qemu needs no -L.
find_program(WALLWARD_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${WALLWARD_QEMU_AARCH64}")

# No secret service on the cross build (see src/platform/Backends.cmake).
set(WALLWARD_SECRET_SERVICE OFF CACHE BOOL "" FORCE)
