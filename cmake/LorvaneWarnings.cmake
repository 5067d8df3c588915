# One warning list, applied per target.
set(LORVANE_WARNING_FLAGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2
  -Wimplicit-fallthrough)

function(lorvane_set_warnings target)
  target_compile_options(${target} PRIVATE ${LORVANE_WARNING_FLAGS})
  if(LORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
