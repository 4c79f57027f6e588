# Build speed. lld links the many test and tool programs in a fraction of the time and memory of
# the default linker; it is used where it is installed.
include(CheckLinkerFlag)
option(WALLWARD_LLD "Link with lld when it is installed" ON)
if(WALLWARD_LLD)
  check_linker_flag(CXX "-fuse-ld=lld" WALLWARD_HAS_LLD)
  if(WALLWARD_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Most sources include the field registry, and with it the whole JSON library; each target
# compiles that once into a precompiled header instead of once per source.
option(WALLWARD_PCH "Precompile the JSON library and the common standard headers" ON)
function(wallward_pch target)
  if(WALLWARD_PCH)
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <string> <vector> <map> <memory> <functional>)
  endif()
endfunction()
if(WALLWARD_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # The compiler cache caches a source built against a precompiled header only when told that
  # the header's time stamps and defines may be ignored (CMake rebuilds the header when needed).
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  else()
    add_compile_options(-fpch-preprocess)
  endif()
endif()

# Release builds of the game and its benchmarks are optimised across sources at link time: a
# battle frame calls many small functions of other files (math, transforms, physics queries)
# thousands of times. The libraries keep their machine code as well (fat objects), so the tests
# and tools link as before. GCC's link-time code is read through its own linker plugin, which
# lld does not load: the programs optimised this way link with the system linker. Floating-point
# results do not change (no contraction into fused operations on this target, no fast math).
option(WALLWARD_LTO "Optimise the game and its benchmarks across sources in release builds (GCC)" ON)
set(WALLWARD_LTO_ACTIVE OFF)
if(WALLWARD_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND NOT CMAKE_CROSSCOMPILING)
  set(WALLWARD_LTO_ACTIVE ON)
endif()
# For the game's libraries: link-time code next to the machine code.
function(wallward_lto_objects target)
  if(WALLWARD_LTO_ACTIVE)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()
# For a program that is optimised across the libraries when it links.
function(wallward_lto_program target)
  if(WALLWARD_LTO_ACTIVE)
    target_compile_options(${target} PRIVATE -flto=auto)
    target_link_options(${target} PRIVATE -flto=auto -fuse-ld=bfd)
  endif()
endfunction()
