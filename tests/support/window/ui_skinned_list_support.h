// A skinned owner-data list for the list, header and scroll-bar tests: eight columns titled
// as the device list's, rows "r<row> c<column>", rows drawn in the device list's colours, and
// a record of the scroll requests and column choices it receives.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/win_api.h"
#include "res/strings/string_table.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/list_ctrl_ex.h"

namespace lorvane::test {

class SkinnedTestList : public CListCtrlEx {
 public:
  // Creates the list in parent at rect with rows rows and eight columns of width column_width.
  bool Open(win::HWND parent, const win::RECT& rect, int rows, int column_width) {
    if (!Create(win::WS_CHILD | win::WS_VISIBLE | win::LVS_OWNERDATA, rect, parent, 201))
      return false;
    win::ListView_SetExtendedListViewStyle(m_hWnd,
                                           win::LVS_EX_FULLROWSELECT | win::LVS_EX_HEADERDRAGDROP);
    for (int i = 0; i < 8; ++i) {
      std::string title(*res::find_string(183 + i));
      win::LVCOLUMN c;
      c.mask = win::LVCF_TEXT | win::LVCF_WIDTH | win::LVCF_FMT;
      c.fmt = win::LVCFMT_LEFT;
      c.cx = column_width;
      c.pszText = title.data();
      win::ListView_InsertColumn(m_hWnd, i, &c);
    }
    win::ListView_SetItemCount(m_hWnd, rows);
    return true;
  }
  // Shows image (0 up, 1 down) beside the text of header item index, or nothing with -1.
  void SetSortMark(int index, int image) {
    win::HDITEM hd;
    hd.mask = win::HDI_FORMAT | win::HDI_IMAGE;
    hd.fmt = win::HDF_STRING | (image >= 0 ? win::HDF_IMAGE : 0);
    hd.iImage = image;
    win::Header_SetItem(GetHeaderCtrl(), index, &hd);
  }
  void SetColumnShown(const std::string& title, int shown) override {
    shown_calls.emplace_back(title, shown);
  }
  std::vector<int> ScrollCodes(win::UINT msg) const {
    std::vector<int> codes;
    for (const auto& [m, wp] : scrolls) {
      if (m == msg)
        codes.push_back(win::LOWORD(wp));
    }
    return codes;
  }

  std::vector<std::pair<std::string, int>> shown_calls;
  std::vector<std::pair<win::UINT, win::WPARAM>> scrolls;  // WM_VSCROLL / WM_HSCROLL seen

 protected:
  const win::MessageMap* GetMessageMap() const override {
    static const win::MessageMap map =
        win::MessageMapOf<SkinnedTestList>(CListCtrlEx::GetMessageMap())
            .On(win::WM_VSCROLL, &SkinnedTestList::OnScroll)
            .On(win::WM_HSCROLL, &SkinnedTestList::OnScroll)
            .OnReflectNotify(win::LVN_GETDISPINFO, &SkinnedTestList::OnGetDispInfo)
            .OnReflectNotify(win::NM_CUSTOMDRAW, &SkinnedTestList::OnCustomDraw)
            .Build();
    return &map;
  }
  win::LRESULT OnScroll(win::WPARAM wp, win::LPARAM) {
    scrolls.emplace_back(GetCurrentMessage()->message, wp);
    return Default();
  }
  bool OnGetDispInfo(win::NMHDR* h, win::LRESULT*) {
    auto* di = reinterpret_cast<win::NMLVDISPINFO*>(h);
    if ((di->item.mask & win::LVIF_TEXT) && di->item.pszText != nullptr) {
      std::snprintf(di->item.pszText, static_cast<std::size_t>(di->item.cchTextMax), "r%d c%d",
                    di->item.iItem, di->item.iSubItem);
    }
    return true;
  }
  bool OnCustomDraw(win::NMHDR* h, win::LRESULT* result) {
    auto* cd = reinterpret_cast<win::NMLVCUSTOMDRAW*>(h);
    if (cd->nmcd.dwDrawStage == win::CDDS_PREPAINT) {
      *result = win::CDRF_NOTIFYITEMDRAW;
    } else if (cd->nmcd.dwDrawStage == win::CDDS_ITEMPREPAINT) {
      cd->clrText = win::RGB(236, 236, 236);
      cd->clrTextBk = cd->nmcd.dwItemSpec % 2 == 0 ? win::RGB(48, 48, 48) : win::RGB(59, 59, 59);
      *result = win::CDRF_DODEFAULT;
    }
    return true;
  }
};

// Top-level window the skinned list lives in.
class ListHost : public win::Window {
 public:
  bool Open(int w, int h) { return OpenPopup(*this, w, h); }
};

}  // namespace lorvane::test
