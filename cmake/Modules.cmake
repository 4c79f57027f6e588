# Each folder under src/ lists its sources by glob so that new components
# land without touching a central file. CONFIGURE_DEPENDS re-globs on build.
function(wallward_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Components register themselves from static initialisers, so the static
# libraries must be linked whole or the linker drops those registrations.
function(wallward_link_game target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,wallward_game>")
endfunction()

# clang 14 cannot place libFuzzer's coverage counters in coroutine bodies ("Cannot represent a
# difference across sections"): sources with coroutines are built without those counters.
function(wallward_fuzz_coverage_exceptions)
  if(NOT WALLWARD_FUZZ)
    return()
  endif()
  foreach(_src ${ARGN})
    file(READ "${_src}" _text)
    if(_text MATCHES "co_await|co_yield|co_return")
      set_property(SOURCE "${_src}" APPEND PROPERTY COMPILE_OPTIONS
                   "-fno-sanitize-coverage=inline-8bit-counters,pc-table,indirect-calls")
    endif()
  endforeach()
endfunction()
