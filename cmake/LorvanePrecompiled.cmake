# Precompiled headers for the third-party headers that cost the most to parse (Qt, GoogleTest,
# nlohmann/json): parsed once per group of sources instead of once per source. Used only where
# most of a group's sources include them (for the CLI's own libraries, whose sources mostly do
# not, CLI11 and nlohmann/json precompiled cost more than they saved). A group is one target, or several targets of one folder with the same
# flags that reuse the first one's header (lorvane_reuse_precompiled).
option(LORVANE_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)

# lorvane_precompile(<target> <header>...): the target's sources get the headers first.
function(lorvane_precompile target)
  if(LORVANE_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# lorvane_reuse_precompiled(<from> <target>...): the targets use <from>'s precompiled header
# (their compile flags must be those of <from>; GCC ignores a header that does not fit, with a
# warning, and parses the sources as usual).
function(lorvane_reuse_precompiled from)
  if(LORVANE_PRECOMPILED_HEADERS)
    foreach(target IN LISTS ARGN)
      target_precompile_headers(${target} REUSE_FROM ${from})
    endforeach()
  endif()
endfunction()
