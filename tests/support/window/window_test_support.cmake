# Shared by the window tests of the program's own windows, run offscreen: the device panel in a
# recording main-window stand-in (panel_host), its test fixture with real input
# (device_panel_fixture.h), and the whole main window opened with stand-ins for the search's
# entry points (main_window_fixture). Included from tests/ui, so that the library is one of that
# folder's targets and reuses lorvane_ui_test_support's precompiled headers: Qt's test module
# defines the folder it is built in, and a header precompiled in another folder does not fit.
add_library(lorvane_window_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/panel_host.cpp ${CMAKE_CURRENT_LIST_DIR}/main_window_fixture.cpp)
add_library(lorvane::window_test_support ALIAS lorvane_window_test_support)
target_include_directories(lorvane_window_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lorvane_window_test_support PUBLIC lorvane::main_window lorvane::app_windows
  lorvane_ui_test_support Qt6::Test)
lorvane_set_warnings(lorvane_window_test_support)
