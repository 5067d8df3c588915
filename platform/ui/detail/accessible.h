// The window layer's accessibility: Qt's accessible interfaces for our windows, so that a
// screen reader or a test robot (AT-SPI on Linux) reads roles, names, states, texts, tables
// and menus and can press, type and select. Only the layer's own sources include this header.
#pragma once

#include <QAccessibleWidget>
#include <string>

#include "platform/ui/accessible_logic.h"
#include "win/types.h"

namespace win::detail {

struct Core;

// Installs the factory once (the first window class registration calls it).
void InstallAccessibility();

// Events the layer tells when something a reader shows has changed.
void AccessibleTextChanged(HWND hwnd, const std::string& old_text);  // WM_SETTEXT
void AccessibleListSelectionChanged(HWND list);                      // item states changed
void AccessibleListRowsChanged(HWND list);                           // item count changed
void AccessibleMenuOpened(HWND menu_window);
void AccessibleMenuHighlight(HWND menu_window, int index);

// Readers take bounds in the screen's pixels; windows live in Qt's device-independent ones.
// On a scaled screen (QT_SCALE_FACTOR, a HiDPI desktop) these convert between the two.
QRect ToScreenPixels(const QRect& logical);
QPoint FromScreenPixels(const QPoint& native);

// What the window is, from its class, style and children.
AccessibleKind KindOfWindow(HWND hwnd);
// The name a reader speaks for the window (its text or its label's).
std::string AccessibleNameOfWindow(HWND hwnd);

// The interface a window shows in the tree: an edit is read through its line editor.
QAccessibleInterface* InterfaceOfWindow(HWND hwnd);

// Children of a window as the tree shows them (decorations and the list's header left out).
std::vector<HWND> AccessibleChildren(HWND hwnd);

// Virtual children: the caption buttons of a skinned frame and the items of an open menu.
// (accessible_items.cpp)
std::vector<int> CaptionButtonsOf(HWND top);  // HT codes found on the caption band, left to right
QAccessibleInterface* CaptionButtonInterface(HWND top, int hit);
QAccessibleInterface* MenuItemInterface(HWND menu_window, int index);
int MenuItemCount(HWND menu_window);
void DropVirtualChildren(HWND hwnd);  // the window goes: its virtual children go with it

// The report-view list as a table (accessible_table.cpp).
QAccessibleInterface* CreateTableInterface(QWidget* widget);
// Cells the list's table keeps for readers now (bounded; for the benchmark and tests).
std::size_t AccessibleCellsKept(HWND list);

// menu_popup.cpp: the menu an open menu window shows, an item's rectangle in the window's
// client coordinates, and choosing an item as a click does.
HMENU MenuOfWindow(HWND menu_window);
bool MenuItemRectOf(HWND menu_window, int index, RECT* rect);
void ChooseMenuItem(HWND menu_window, int index);
HWND MenuOwnerTop();       // the top-level window whose menu is open, or null
HWND TrackedMenuWindow();  // the deepest open level's window (GetTrackedMenuWindow)

}  // namespace win::detail
