// Until the skinned list (ui/list_ctrl_ex.h) is in the tree: the least of its behaviour the
// device list relies on, over the window layer's list view. Removed when it arrives.
#pragma once

#include "platform/ui/commctrl.h"
#include "platform/ui/window.h"

class CListCtrlEx : public win::Window {
 public:
  bool Create(win::DWORD style, const win::RECT& rect, win::HWND parent, win::UINT id) {
    return CreateEx(0, win::WC_LISTVIEW, "", style | win::LVS_REPORT | win::LVS_SHOWSELALWAYS,
                    rect, parent, id);
  }
  void SetShownFlag(int index, bool shown) {
    if (index >= 0 && index < 8)
      shown_[index] = shown;
  }
  bool TakeDragRefused() { return false; }
  win::COLORREF SelectionColour(bool focused) const {
    return focused ? win::RGB(0, 120, 216) : win::RGB(38, 87, 128);
  }

 protected:
  const win::MessageMap* GetMessageMap() const override {
    static const win::MessageMap map =
        win::MessageMapOf<CListCtrlEx>(Window::GetMessageMap())
            .OnReflectNotify(win::LVN_ODFINDITEM, &CListCtrlEx::OnFindItem)
            .Build();
    return &map;
  }

 private:
  bool OnFindItem(win::NMHDR*, win::LRESULT* result) {
    *result = -1;
    return true;
  }
  bool shown_[8] = {true, true, true, true, true, true, true, true};
};
