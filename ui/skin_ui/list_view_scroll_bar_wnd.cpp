/*
 * Turns an absolute thumb position into the relative pixel move LVM_SCROLL expects, by measuring
 * where the list stands now and taking that off the target. What one unit of the position means
 * depends on the view and direction: an item row, a column or a pixel.
 */
#include "ui/skin_ui/list_view_scroll_bar_wnd.h"

#include "platform/ui/commctrl.h"

namespace skin_ui {

using namespace win;

namespace list_view_bar {

void ScrollToThumb(HWND list, bool vertical, int p) {
  const DWORD view = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE)) & LVS_TYPEMASK;
  const bool rows = view == LVS_REPORT || view == LVS_LIST;
  if (vertical) {
    if (rows) {
      // Here p is an item index: a row now at y 220 under a 20 pixel header needs a move of 200 to
      // become the top row.
      POINT item{};
      ListView_GetItemPosition(list, p, &item);
      int header_height = 0;
      if (HWND header = ListView_GetHeader(list); header != nullptr && view == LVS_REPORT) {
        RECT hr{};
        GetWindowRect(header, &hr);
        header_height = hr.Height();
      }
      ListView_Scroll(list, 0, item.y - header_height);
    } else {
      POINT origin{};
      ListView_GetOrigin(list, &origin);
      ListView_Scroll(list, 0, p - origin.y);
    }
    return;
  }
  if (view == LVS_REPORT) {
    // left becomes minus the current scroll, so p 100 with left -40 moves 60.
    int left = 0;
    if (HWND header = ListView_GetHeader(list)) {
      RECT hr{};
      GetWindowRect(header, &hr);
      POINT pt{hr.left, hr.top};
      ScreenToClient(list, &pt);
      left = pt.x;
    }
    ListView_Scroll(list, p + left, 0);
  } else if (view == LVS_LIST) {
    RECT bounds{};
    ListView_GetItemRect(list, 0, &bounds, LVIR_SELECTBOUNDS);
    ListView_Scroll(list, p * bounds.Width() + bounds.left, 0);
  } else {
    POINT origin{};
    ListView_GetOrigin(list, &origin);
    ListView_Scroll(list, p - origin.x, 0);
  }
}

}  // namespace list_view_bar

}  // namespace skin_ui
