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
