// The built-in header's internal state and the parts its three sources share: the procedure
// and items (header_ctrl.cpp), the mouse and keys (header_ctrl_input.cpp) and the painting
// (header_ctrl_paint.cpp).
#pragma once

#include "platform/ui/detail/core.h"
#include "platform/ui/header_logic.h"
#include "win/types.h"

namespace win {
struct HDITEM;
}

namespace win::detail {

// What a held mouse button does: presses an item, drags it to another place, or moves a
// divider.
enum class HeaderTrack { kNone, kClick, kDrag, kDivider };

struct HeaderState : NativeState {
  HeaderModel model;
  HIMAGELIST images = nullptr;
  int hot = -1;
  int pressed = -1;
  HeaderTrack track = HeaderTrack::kNone;
  int item = -1;   // tracked item
  POINT down{};    // press point
  int drag_x = 0;  // current x while dragging
  bool drag_refused = false;
  int focus = -1;  // item the keys act on while the header has the keyboard focus
};

// Null for a window that is no live header.
HeaderState* HeaderStateOf(HWND hwnd);
SIZE HeaderClientSize(HWND hwnd);
// An NMHEADER notification to the parent; its answer (0 without a parent).
LRESULT HeaderNotify(HWND hwnd, UINT code, int item, HDITEM* pitem, int button = 0);
// HDM_SETITEM and the width changes of divider tracking: refusable, then reported.
bool HeaderSetItem(HWND hwnd, int index, const HDITEM& in);

// Mouse and keys (header_ctrl_input.cpp).
LRESULT HeaderButtonDown(HWND hwnd, LPARAM lp);
LRESULT HeaderMouseMove(HWND hwnd, WPARAM wp, LPARAM lp);
LRESULT HeaderButtonUp(HWND hwnd, LPARAM lp);
// Left and Right (Home, End) move the keys' item in display order; Space and Enter click it.
void HeaderKeyDown(HWND hwnd, HeaderState* s, WPARAM vk);
void HeaderSetHot(HWND hwnd, HeaderState* s, int hot);

// WM_PAINT (header_ctrl_paint.cpp).
void HeaderPaint(HWND hwnd);

}  // namespace win::detail
