// Internal state of a list-view window, shared by its procedure, painting and input sources.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/detail/core.h"
#include "platform/ui/list_view_logic.h"
#include "win/common_controls.h"

namespace win::detail {

// Private: the header changed its order after a drop; relayout and repaint.
inline constexpr UINT kLvmColumnsMoved = LVM_FIRST + 0xF0;

struct ListState : NativeState {
  HWND header = nullptr;
  ListSelection sel;
  int top = 0;       // first row shown
  int scroll_x = 0;  // pixels scrolled to the right
  int header_h = 0;
  int row_h = 17;
  DWORD ex_style = 0;
  HIMAGELIST normal = nullptr;
  HIMAGELIST small = nullptr;
  HIMAGELIST state = nullptr;
  COLORREF bk = 0;
  COLORREF text = 0;
  COLORREF text_bk = 0;
  int wheel_rest = 0;
  std::string search;
  DWORD search_time = 0;
  bool in_layout = false;
  // Left button: the item under the press, and whether the release still owes NM_CLICK.
  int click_item = -1;
  int click_sub = 0;
  bool click_pending = false;
  // Figures of the last painting (for the benchmark and tests).
  int dispinfo_requests = 0;

  ListRows Rows(int count) const { return ListRows{header_h, row_h, top, count}; }
};

ListState* ListOf(HWND hwnd);
int ItemCount(HWND hwnd);
SIZE ListClientSize(HWND hwnd);

// list_view.cpp
LRESULT ListNotify(HWND hwnd, UINT code, NMHDR* hdr);
void ListSendItemChanges(HWND hwnd, const ListSelection::Changes& changes);
// Cell text through LVN_GETDISPINFO (owner data holds no texts).
std::string ListCellText(HWND hwnd, int item, int sub);

// list_view_columns.cpp
bool IsReport(HWND hwnd);
// Right edge of the last header item: the content's width.
int HeaderWidth(const ListState* s);
// Column span in list client coordinates.
bool ColumnSpan(HWND hwnd, const ListState* s, int sub, int* left, int* right);
void PlaceHeader(HWND hwnd, ListState* s, SIZE client);
LRESULT ListHeaderNotify(HWND hwnd, NMHDR* hdr);
// The column messages; nothing for any other message.
std::optional<LRESULT> ListColumnMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wp, LPARAM lp);

// list_view_scroll.cpp
void ListLayout(HWND hwnd);
void ListScrollTo(HWND hwnd, int top, int scroll_x);
void ListEnsureVisible(HWND hwnd, int item, bool partial_ok);

// list_view_geometry.cpp
int ListHitTest(HWND hwnd, LVHITTESTINFO* info, bool sub_items);
bool ListSubItemRect(HWND hwnd, int item, int sub, int code, RECT* out);
// The messages that answer with places; nothing for any other message.
std::optional<LRESULT> ListGeometryMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wp, LPARAM lp);

// list_view_paint.cpp
void ListPaint(HWND hwnd);
void ListEraseBackground(HWND hwnd, HDC dc);

// list_view_input.cpp
LRESULT ListMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ListKeyDown(HWND hwnd, WPARAM wp, LPARAM lp);
LRESULT ListChar(HWND hwnd, WPARAM wp, LPARAM lp);
LRESULT ListScrollMessage(HWND hwnd, UINT msg, WPARAM wp);
LRESULT ListWheel(HWND hwnd, WPARAM wp);

}  // namespace win::detail
