// The window messages between the main window and the settings side. The main window
// includes this header instead of defining the numbers again.
#pragma once

#include "win/types.h"

// Controller and main window -> settings form. wParam: 1 the selection became this camera,
// 0 the selected camera's record was refreshed; lParam: the address of a
// std::shared_ptr<DeviceStruct> (valid during the call only), or 0 for "no camera".
inline constexpr win::UINT WM_SHOW_DEVICE_SETTINGS = 0x55A;

// Settings form -> main window (the form's top-level window), on "Cancel"; wParam and
// lParam 0. The main window deselects every list row.
inline constexpr win::UINT WM_CLEAR_SELECTION = 0x46A;
