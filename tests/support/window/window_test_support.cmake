# Shared by the window tests, run offscreen, as three libraries so that each test links only the
# windows it opens:
# - lorvane_ui_test_support (ui_test_support): one QApplication per binary, snapshots, pixels
#   and resource pictures, a recording window procedure; the window layer alone. Its header
#   ui_skinned_list_support.h (a skinned owner-data list and its host) also needs lorvane::ui.
# - lorvane_settings_form_test_support (settings_form_support): the settings window and its
#   IPv4 form in a recording host, with real input and a stand-in framework call.
# - lorvane_window_test_support: the device panel in a recording main-window stand-in
#   (panel_host), its test fixture with real input (device_panel_fixture.h), and the whole main
#   window opened with stand-ins for the search's entry points (main_window_fixture).
# Included from tests/ui, so that the libraries are that folder's targets and share one set of
# precompiled headers with its tests: Qt's test module defines the folder it is built in, and a
# header precompiled in another folder does not fit.
add_library(lorvane_ui_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/ui_test_support.cpp)
target_include_directories(lorvane_ui_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lorvane_ui_test_support PUBLIC lorvane::platform_ui Qt6::Test GTest::gtest)
lorvane_set_warnings(lorvane_ui_test_support)
# Every window test reuses this one's precompiled GoogleTest and Qt headers (tests/ui, at its end).
lorvane_precompile(lorvane_ui_test_support
  <gtest/gtest.h> <gmock/gmock.h> <QApplication> <QClipboard> <QImage> <QPainter> <QTest>
  <QTimer> <QWidget> <algorithm> <chrono> <filesystem> <functional> <memory> <string> <thread>
  <vector>)

add_library(lorvane_settings_form_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_form_support.cpp)
target_include_directories(lorvane_settings_form_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lorvane_settings_form_test_support PUBLIC
  lorvane::settings_windows lorvane_ui_test_support)
lorvane_set_warnings(lorvane_settings_form_test_support)

add_library(lorvane_window_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/panel_host.cpp ${CMAKE_CURRENT_LIST_DIR}/main_window_fixture.cpp)
add_library(lorvane::window_test_support ALIAS lorvane_window_test_support)
target_include_directories(lorvane_window_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lorvane_window_test_support PUBLIC lorvane::main_window lorvane::app_windows
  lorvane_ui_test_support Qt6::Test)
lorvane_set_warnings(lorvane_window_test_support)
