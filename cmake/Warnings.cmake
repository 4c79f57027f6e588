# Warnings apply to our own targets only, never to system headers.
function(wallward_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()
