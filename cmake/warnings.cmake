# Applied to every target the project owns (not to third-party code).
function(gloopfall_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor)
  if(GLOOPFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
