// Window messages and numbers the device list and panel share with the main window.
#pragma once

// Search controller -> device panel; lparam is the address of a shared pointer to a
// CDeviceEntry that the receiver copies before it returns.
inline constexpr unsigned WM_DEVICE_FOUND = 0x4D9;
inline constexpr unsigned WM_DEVICE_UPDATED = 0x4DA;
inline constexpr unsigned WM_DEVICE_LOST = 0x4DB;
// Search controller -> device panel (posted): events wait in the controller's queue.
inline constexpr unsigned WM_DEVICE_EVENTS_WAITING = 0x4DC;

inline constexpr unsigned WM_COLUMN_ORDER_CHANGED = 0x4FD;
inline constexpr unsigned WM_LIST_SELECTION_CHANGED = 0x4FE;
inline constexpr unsigned WM_LIST_COMMAND = 0x467;
inline constexpr unsigned WM_SELECTED_DEVICE = 0x469;
inline constexpr unsigned WM_UPDATE_STATUS = 0x470;

// WM_HOTKEY lparam values the list sends to its top-level window.
inline constexpr long HOTKEY_SELECT_ALL = 8000;
inline constexpr long HOTKEY_COPY = 8001;

// List commands (menus 199 and 300, hot keys).
inline constexpr unsigned ID_OPEN_HOME_PAGE = 32772;
inline constexpr unsigned ID_COPY_ROWS = 32773;
inline constexpr unsigned ID_SELECT_ALL = 32775;

// Control identifier of the device list inside the panel; the panel's initial-sort timer.
inline constexpr int IDC_DEVICE_LIST = 201;
inline constexpr unsigned TIMER_INITIAL_SORT = 1;

// Status modes of CDeviceViewDlg::GetStatusText (the wparam of WM_UPDATE_STATUS).
inline constexpr int STATUS_TOTAL = 0;
inline constexpr int STATUS_SELECTED = 1;
