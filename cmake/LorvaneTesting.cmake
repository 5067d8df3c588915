# How tests share the machine (scripts/run-tests runs many at once): most of them wait, on a
# namespace lab's network or the live search's clock, and ask for nothing; a test that computes
# (a window rendered offscreen, a fuzzer) asks for a core, two of the resource file's "cpu"
# slots; a window test on an X server, whose program and server mostly wait for input, for one.
# COST is the seconds a test takes, so that the long ones start first.
# lorvane_test_load(<test> COMPUTES|WINDOW [COST s])
function(lorvane_test_load test kind)
  cmake_parse_arguments(L "" "COST" "" ${ARGN})
  if(kind STREQUAL "COMPUTES")
    set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS "cpu:2")
  elseif(kind STREQUAL "WINDOW")
    set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS "cpu:1")
  elseif(NOT kind STREQUAL "WAITS")
    message(FATAL_ERROR "lorvane_test_load(${test}): COMPUTES, WINDOW or WAITS")
  endif()
  if(L_COST)
    set_tests_properties(${test} PROPERTIES COST ${L_COST})
  endif()
endfunction()

# lorvane_add_test(<name> LABEL unit|net|ui SOURCES ... [LIBS ...] [ENVIRONMENT ...] [TIMEOUT s]
#                  [COMPUTES] [COST s])
# Makes one GoogleTest binary per component and registers it with CTest under its label. A ui
# test computes (it renders); COMPUTES says so of a test under another label.
function(lorvane_add_test name)
  cmake_parse_arguments(T "COMPUTES" "LABEL;TIMEOUT;COST" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "lorvane_add_test(${name}): LABEL is required")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  lorvane_set_warnings(${name})
  if(T_LABEL STREQUAL "ui")
    # Window tests need no network; as root they run without one (see isolated-net).
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/isolated-net $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL})
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_LABEL STREQUAL "ui")
    list(APPEND T_ENVIRONMENT QT_QPA_PLATFORM=offscreen
      LORVANE_SNAPSHOT_DIR=${PROJECT_BINARY_DIR}/snapshots)
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  set(load WAITS)
  if(T_COMPUTES OR T_LABEL STREQUAL "ui")
    set(load COMPUTES)
  endif()
  lorvane_test_load(${name} ${load} COST ${T_COST})
endfunction()
