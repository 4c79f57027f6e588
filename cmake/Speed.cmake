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
