# Warnings apply to our own targets only, never to system headers. CI builds with
# WALLWARD_WERROR (the presets turn it on), so a warning fails the build there.
option(WALLWARD_WERROR "Treat warnings as errors" OFF)
function(wallward_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(WALLWARD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
