// The built-in list-view class ("SysListView32") in report view with owner data: columns held
// by its header child, an item count with per-item states, rows asked from the parent with
// LVN_GETDISPINFO, geometry and hit tests, scrolling with window scroll bars that come and go
// with the content, and the LVM_ messages. Painting and input live in list_view_paint.cpp and
// list_view_input.cpp.
#include <algorithm>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/gdi.h"

namespace win::detail {

ListState* ListOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<ListState*>(c->native.get()) : nullptr;
}

int ItemCount(HWND hwnd) {
  ListState* s = ListOf(hwnd);
  return s != nullptr ? s->sel.Count() : 0;
}

SIZE ListClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.Width(), r.Height()};
}

namespace {

bool IsReport(HWND hwnd) {
  return (GetWindowLong(hwnd, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
}

int HeaderWidth(const ListState* s) {
  int w = 0;
  const int n = Header_GetItemCount(s->header);
  for (int i = 0; i < n; ++i) {
    RECT r{};
    if (Header_GetItemRect(s->header, i, &r))
      w = std::max<int>(w, r.right);
  }
  return w;
}

// Column span in list client coordinates.
bool ColumnSpan(HWND, const ListState* s, int sub, int* left, int* right) {
  RECT r{};
  if (s->header == nullptr || !Header_GetItemRect(s->header, sub, &r))
    return false;
  *left = r.left - s->scroll_x;
  *right = r.right - s->scroll_x;
  return true;
}

int IconWidth(const ListState* s) {
  return s->small != nullptr ? s->small->cx : 0;
}

void UpdateRowHeight(HWND hwnd, ListState* s) {
  HDC dc = GetDC(hwnd);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  const int image = s->small != nullptr ? s->small->cy : 0;
  // One pixel of spacing below the taller of text and small image, as the desktop's list does.
  s->row_h = std::max<int>(tm.tmHeight, image) + 1;
}

void PlaceHeader(HWND hwnd, ListState* s, SIZE client) {
  if (s->header == nullptr)
    return;
  const bool shown = IsReport(hwnd) && !(GetWindowLong(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER);
  if (!shown) {
    s->header_h = 0;
    ShowWindow(s->header, SW_HIDE);
    return;
  }
  RECT area{-s->scroll_x, 0, client.cx, client.cy};
  WINDOWPOS pos;
  HDLAYOUT layout{&area, &pos};
  Header_Layout(s->header, &layout);
  if ((s = ListOf(hwnd)) == nullptr)
    return;
  s->header_h = pos.cy;
  SetWindowPos(s->header, nullptr, pos.x, pos.y, pos.cx, pos.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void UpdateScrollInfo(HWND hwnd, ListState* s, SIZE client, int content_width) {
  const ListRows rows = s->Rows(s->sel.Count());
  SCROLLINFO v;
  v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  v.nMin = 0;
  v.nMax = std::max(0, s->sel.Count() - 1);
  v.nPage = static_cast<UINT>(rows.PerPage(client.cy));
  v.nPos = s->top;
  SetScrollInfo(hwnd, SB_VERT, &v, true);
  SCROLLINFO h;
  h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  h.nMin = 0;
  h.nMax = std::max(0, content_width - 1);
  h.nPage = static_cast<UINT>(std::max<int>(0, client.cx));
  h.nPos = s->scroll_x;
  SetScrollInfo(hwnd, SB_HORZ, &h, true);
}

void Clamp(HWND hwnd, ListState* s, SIZE client, int content_width) {
  s->top = std::clamp(s->top, 0, s->Rows(s->sel.Count()).MaxTop(client.cy));
  s->scroll_x = std::clamp(s->scroll_x, 0, std::max(0, content_width - client.cx));
  (void)hwnd;
}

int SubItemAt(HWND hwnd, const ListState* s, int x) {
  const int n = Header_GetItemCount(s->header);
  for (int i = 0; i < n; ++i) {
    int l = 0;
    int r = 0;
    if (ColumnSpan(hwnd, s, i, &l, &r) && x >= l && x < r)
      return i;
  }
  return -1;
}

std::string TextOf(const LVCOLUMN& col) {
  return (col.mask & LVCF_TEXT) && col.pszText != nullptr && col.pszText != LPSTR_TEXTCALLBACK
             ? std::string(col.pszText)
             : std::string();
}

// LVCOLUMN fields as a header item.
HDITEM HeaderItemOf(const LVCOLUMN& col, std::string* text) {
  HDITEM it;
  if (col.mask & LVCF_WIDTH) {
    it.mask |= HDI_WIDTH;
    it.cxy = col.cx;
  }
  if (col.mask & LVCF_TEXT) {
    *text = TextOf(col);
    it.mask |= HDI_TEXT;
    it.pszText = text->data();
  }
  if (col.mask & LVCF_FMT) {
    it.mask |= HDI_FORMAT;
    it.fmt = HDF_STRING | (col.fmt & LVCFMT_JUSTIFYMASK) |
             ((col.fmt & LVCFMT_IMAGE) ? HDF_IMAGE : 0) |
             ((col.fmt & LVCFMT_BITMAP_ON_RIGHT) ? HDF_BITMAP_ON_RIGHT : 0);
  }
  if (col.mask & LVCF_IMAGE) {
    it.mask |= HDI_IMAGE;
    it.iImage = col.iImage;
  }
  if (col.mask & LVCF_ORDER) {
    it.mask |= HDI_ORDER;
    it.iOrder = col.iOrder;
  }
  return it;
}

bool GetColumn(ListState* s, int index, LVCOLUMN* col) {
  if (col == nullptr)
    return false;
  HDITEM it;
  it.mask = HDI_WIDTH | HDI_FORMAT | HDI_IMAGE | HDI_ORDER;
  if (col->mask & LVCF_TEXT) {
    it.mask |= HDI_TEXT;
    it.pszText = col->pszText;
    it.cchTextMax = col->cchTextMax;
  }
  if (!Header_GetItem(s->header, index, &it))
    return false;
  if (col->mask & LVCF_WIDTH)
    col->cx = it.cxy;
  if (col->mask & LVCF_FMT) {
    col->fmt = (it.fmt & HDF_JUSTIFYMASK) | ((it.fmt & HDF_IMAGE) ? LVCFMT_IMAGE : 0) |
               ((it.fmt & HDF_BITMAP_ON_RIGHT) ? LVCFMT_BITMAP_ON_RIGHT : 0);
  }
  if (col->mask & LVCF_SUBITEM)
    col->iSubItem = index;
  if (col->mask & LVCF_IMAGE)
    col->iImage = it.iImage;
  if (col->mask & LVCF_ORDER)
    col->iOrder = it.iOrder;
  return true;
}

void InvalidateItems(HWND hwnd, const ListSelection::Changes& changes) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return;
  const SIZE client = ListClientSize(hwnd);
  for (const auto& ch : changes) {
    if (ch.item < 0) {
      InvalidateRect(hwnd, nullptr, true);
      return;
    }
    const int y = s->Rows(s->sel.Count()).Top(ch.item);
    if (y + s->row_h <= 0 || y >= client.cy)
      continue;
    RECT r{0, y, client.cx, y + s->row_h};
    InvalidateRect(hwnd, &r, true);
  }
}

LRESULT OnHeaderNotify(HWND hwnd, NMHDR* hdr) {
  const HWND parent = GetParent(hwnd);
  auto forward = [&] {
    return parent != nullptr
               ? SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr))
               : 0;
  };
  switch (hdr->code) {
    case HDN_ITEMCHANGED: {
      const LRESULT r = forward();
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return r;
    }
    case HDN_ENDDRAG: {
      const LRESULT r = forward();
      // The header applies the new order after this returns.
      if (r == 0)
        PostMessage(hwnd, kLvmColumnsMoved, 0, 0);
      return r;
    }
    case HDN_ITEMCLICK: {
      const LRESULT r = forward();
      if (!(GetWindowLong(hwnd, GWL_STYLE) & LVS_NOSORTHEADER)) {
        NMLISTVIEW nm;
        nm.iItem = -1;
        nm.iSubItem = reinterpret_cast<NMHEADER*>(hdr)->iItem;
        ListNotify(hwnd, LVN_COLUMNCLICK, &nm.hdr);
      }
      return r;
    }
    default:
      return forward();
  }
}

LRESULT OnCreate(HWND hwnd) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return -1;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD hstyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG | HDS_HOTTRACK;
  if (!(style & LVS_NOSORTHEADER))
    hstyle |= HDS_BUTTONS;
  const HWND header = CreateWindowEx(0, WC_HEADER, "", hstyle, 0, 0, 0, 0, hwnd, 0);
  if ((s = ListOf(hwnd)) == nullptr)
    return -1;
  s->header = header;
  SetWindowFont(header, GetWindowFont(hwnd), false);
  if ((s = ListOf(hwnd)) == nullptr)
    return -1;
  UpdateRowHeight(hwnd, s);
  ListLayout(hwnd);
  return 0;
}

LRESULT OnSetExtendedStyle(HWND hwnd, ListState* s, WPARAM mask, LPARAM value) {
  const DWORD old = s->ex_style;
  const DWORD m = mask != 0 ? static_cast<DWORD>(mask) : 0xFFFFFFFFu;
  s->ex_style = (old & ~m) | (static_cast<DWORD>(value) & m);
  if (s->header != nullptr) {
    const auto hs = static_cast<DWORD>(GetWindowLong(s->header, GWL_STYLE));
    const DWORD want =
        (s->ex_style & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~HDS_DRAGDROP);
    if (want != hs)
      SetWindowLong(s->header, GWL_STYLE, static_cast<LPARAM>(want));
  }
  InvalidateRect(hwnd, nullptr, true);
  return static_cast<LRESULT>(old);
}

LRESULT OnItemRect(HWND hwnd, ListState* s, int item, RECT* r) {
  if (r == nullptr || item < 0 || item >= s->sel.Count())
    return FALSE;
  const int code = r->left;
  RECT icon{};
  RECT label{};
  if (!ListSubItemRect(hwnd, item, 0, LVIR_ICON, &icon) ||
      !ListSubItemRect(hwnd, item, 0, LVIR_LABEL, &label)) {
    // No columns: the row is empty.
    const int y = s->Rows(s->sel.Count()).Top(item);
    *r = RECT{-s->scroll_x, y, -s->scroll_x, y + s->row_h};
    return TRUE;
  }
  switch (code) {
    case LVIR_ICON:
      *r = icon;
      return TRUE;
    case LVIR_LABEL:
      *r = label;
      return TRUE;
    case LVIR_SELECTBOUNDS:
      if (!(s->ex_style & LVS_EX_FULLROWSELECT)) {
        *r = RECT{icon.left, icon.top, label.right, label.bottom};
        return TRUE;
      }
      [[fallthrough]];
    default:
      return ListSubItemRect(hwnd, item, 0, LVIR_BOUNDS, r) ? TRUE : FALSE;
  }
}

LRESULT ListMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wp, LPARAM lp) {
  const int count = s->sel.Count();
  switch (msg) {
    case LVM_GETITEMCOUNT:
      return count;
    case LVM_SETITEMCOUNT:
      s->sel.SetCount(static_cast<int>(wp));
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return TRUE;
    case LVM_INSERTCOLUMN: {
      const auto* col = reinterpret_cast<const LVCOLUMN*>(lp);
      if (col == nullptr)
        return -1;
      std::string text;
      HDITEM it = HeaderItemOf(*col, &text);
      it.mask |= HDI_FORMAT;
      if (!(col->mask & LVCF_FMT))
        it.fmt = HDF_STRING | HDF_LEFT;
      const int index = Header_InsertItem(s->header, static_cast<int>(wp), &it);
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return index;
    }
    case LVM_DELETECOLUMN: {
      const bool ok = Header_DeleteItem(s->header, static_cast<int>(wp));
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return ok ? TRUE : FALSE;
    }
    case LVM_GETCOLUMN:
      return GetColumn(s, static_cast<int>(wp), reinterpret_cast<LVCOLUMN*>(lp)) ? TRUE : FALSE;
    case LVM_SETCOLUMN: {
      const auto* col = reinterpret_cast<const LVCOLUMN*>(lp);
      if (col == nullptr)
        return FALSE;
      std::string text;
      const HDITEM it = HeaderItemOf(*col, &text);
      return Header_SetItem(s->header, static_cast<int>(wp), &it) ? TRUE : FALSE;
    }
    case LVM_GETCOLUMNWIDTH: {
      HDITEM it;
      it.mask = HDI_WIDTH;
      return Header_GetItem(s->header, static_cast<int>(wp), &it) ? it.cxy : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
      HDITEM it;
      it.mask = HDI_WIDTH;
      it.cxy = static_cast<short>(LOWORD(lp));
      if (it.cxy < 0) {
        // Automatic widths: fit the heading's text.
        char buf[260] = {};
        HDITEM t;
        t.mask = HDI_TEXT;
        t.pszText = buf;
        t.cchTextMax = sizeof buf;
        Header_GetItem(s->header, static_cast<int>(wp), &t);
        HDC dc = GetDC(hwnd);
        SIZE ext{};
        GetTextExtentPoint32(dc, buf, &ext);
        ReleaseDC(hwnd, dc);
        it.cxy = ext.cx + 12;
      }
      return Header_SetItem(s->header, static_cast<int>(wp), &it) ? TRUE : FALSE;
    }
    case LVM_GETCOLUMNORDERARRAY:
      return SendMessage(s->header, HDM_GETORDERARRAY, wp, lp);
    case LVM_SETCOLUMNORDERARRAY: {
      const LRESULT r = SendMessage(s->header, HDM_SETORDERARRAY, wp, lp);
      InvalidateRect(hwnd, nullptr, true);
      return r;
    }
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(s->header);
    case LVM_GETITEMSTATE:
      return static_cast<LRESULT>(s->sel.State(static_cast<int>(wp)) & static_cast<UINT>(lp));
    case LVM_SETITEMSTATE: {
      const auto* it = reinterpret_cast<const LVITEM*>(lp);
      if (it == nullptr)
        return FALSE;
      const auto changes = s->sel.Set(static_cast<int>(wp), it->state, it->stateMask);
      ListSendItemChanges(hwnd, changes);
      return TRUE;
    }
    case LVM_GETNEXTITEM:
      return s->sel.Next(static_cast<int>(wp), static_cast<UINT>(lp));
    case LVM_GETSELECTEDCOUNT:
      return s->sel.SelectedCount();
    case LVM_GETSELECTIONMARK:
      return s->sel.Anchor();
    case LVM_SETSELECTIONMARK: {
      const int old = s->sel.Anchor();
      s->sel.SetAnchor(static_cast<int>(lp));
      return old;
    }
    case LVM_ENSUREVISIBLE:
      if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count)
        return FALSE;
      ListEnsureVisible(hwnd, static_cast<int>(wp), lp != 0);
      return TRUE;
    case LVM_GETTOPINDEX:
      return IsReport(hwnd) ? s->top : 0;
    case LVM_GETCOUNTPERPAGE:
      return s->Rows(count).PerPage(ListClientSize(hwnd).cy);
    case LVM_HITTEST:
      return ListHitTest(hwnd, reinterpret_cast<LVHITTESTINFO*>(lp), false);
    case LVM_SUBITEMHITTEST:
      return ListHitTest(hwnd, reinterpret_cast<LVHITTESTINFO*>(lp), true);
    case LVM_GETITEMRECT:
      return OnItemRect(hwnd, s, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (r == nullptr)
        return FALSE;
      return ListSubItemRect(hwnd, static_cast<int>(wp), r->top, r->left, r) ? TRUE : FALSE;
    }
    case LVM_GETITEMPOSITION: {
      auto* pt = reinterpret_cast<POINT*>(lp);
      if (pt == nullptr || static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count)
        return FALSE;
      *pt = POINT{-s->scroll_x, s->Rows(count).Top(static_cast<int>(wp))};
      return TRUE;
    }
    case LVM_GETORIGIN: {
      // Report and list views have no origin; the answer is FALSE, as on the desktop.
      if (auto* pt = reinterpret_cast<POINT*>(lp))
        *pt = POINT{s->scroll_x, s->top * s->row_h};
      return FALSE;
    }
    case LVM_GETVIEWRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (r == nullptr)
        return FALSE;
      *r = RECT{-s->scroll_x, -s->top * s->row_h, HeaderWidth(s) - s->scroll_x,
                (count - s->top) * s->row_h};
      return TRUE;
    }
    case LVM_SCROLL: {
      const int dy = static_cast<int>(lp);
      const int half = s->row_h / 2;
      const int rows = (dy + (dy < 0 ? -half : half)) / std::max(1, s->row_h);
      ListScrollTo(hwnd, s->top + rows, s->scroll_x + static_cast<int>(wp));
      return TRUE;
    }
    case LVM_REDRAWITEMS: {
      const ListRows rows = s->Rows(count);
      const SIZE client = ListClientSize(hwnd);
      RECT r{0, rows.Top(static_cast<int>(wp)), client.cx,
             rows.Top(static_cast<int>(lp)) + s->row_h};
      InvalidateRect(hwnd, &r, true);
      return TRUE;
    }
    case LVM_GETBKCOLOR:
      return static_cast<LRESULT>(s->bk);
    case LVM_SETBKCOLOR:
      s->bk = static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, true);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(s->text);
    case LVM_SETTEXTCOLOR:
      s->text = static_cast<COLORREF>(lp);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return static_cast<LRESULT>(s->text_bk);
    case LVM_SETTEXTBKCOLOR:
      s->text_bk = static_cast<COLORREF>(lp);
      return TRUE;
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wp == LVSIL_SMALL   ? s->small
                                       : wp == LVSIL_STATE ? s->state
                                                           : s->normal);
    case LVM_SETIMAGELIST: {
      HIMAGELIST& slot = wp == LVSIL_SMALL ? s->small : wp == LVSIL_STATE ? s->state : s->normal;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lp);
      if (wp == LVSIL_SMALL) {
        UpdateRowHeight(hwnd, s);
        ListLayout(hwnd);
        InvalidateRect(hwnd, nullptr, true);
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(s->ex_style);
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
      return OnSetExtendedStyle(hwnd, s, wp, lp);
    case LVM_GETITEMTEXT: {
      auto* it = reinterpret_cast<LVITEM*>(lp);
      if (it == nullptr || it->pszText == nullptr || it->cchTextMax <= 0)
        return 0;
      const std::string t = ListCellText(hwnd, static_cast<int>(wp), it->iSubItem);
      const std::size_t n =
          std::min<std::size_t>(t.size(), static_cast<std::size_t>(it->cchTextMax - 1));
      std::memcpy(it->pszText, t.data(), n);
      it->pszText[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case LVM_GETITEM: {
      auto* it = reinterpret_cast<LVITEM*>(lp);
      if (it == nullptr || it->iItem < 0 || it->iItem >= count)
        return FALSE;
      if (it->mask & LVIF_STATE)
        it->state = s->sel.State(it->iItem) & it->stateMask;
      if ((it->mask & LVIF_TEXT) && it->pszText != nullptr && it->cchTextMax > 0) {
        const std::string t = ListCellText(hwnd, it->iItem, it->iSubItem);
        const std::size_t n =
            std::min<std::size_t>(t.size(), static_cast<std::size_t>(it->cchTextMax - 1));
        std::memcpy(it->pszText, t.data(), n);
        it->pszText[n] = '\0';
      }
      return TRUE;
    }
    case kLvmColumnsMoved:
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

LRESULT ListNotify(HWND hwnd, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  hdr->code = code;
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr)
    return 0;
  return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

void ListSendItemChanges(HWND hwnd, const ListSelection::Changes& changes) {
  InvalidateItems(hwnd, changes);
  for (const auto& ch : changes) {
    NMLISTVIEW nm;
    nm.iItem = ch.item;
    nm.uOldState = ch.old_state;
    nm.uNewState = ch.new_state;
    nm.uChanged = LVIF_STATE;
    ListNotify(hwnd, LVN_ITEMCHANGED, &nm.hdr);
    if (ListOf(hwnd) == nullptr)
      return;
  }
}

std::string ListCellText(HWND hwnd, int item, int sub) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || item < 0 || item >= s->sel.Count())
    return {};
  char buf[260] = {};
  NMLVDISPINFO di;
  di.item.mask = LVIF_TEXT;
  di.item.iItem = item;
  di.item.iSubItem = sub;
  di.item.pszText = buf;
  di.item.cchTextMax = sizeof buf;
  ++s->dispinfo_requests;
  ListNotify(hwnd, LVN_GETDISPINFO, &di.hdr);
  // The parent may fill the buffer or point at a text of its own.
  if (di.item.pszText == nullptr || di.item.pszText == LPSTR_TEXTCALLBACK)
    return {};
  if (di.item.pszText == buf)
    return std::string(buf, strnlen(buf, sizeof buf));
  return std::string(di.item.pszText);
}

void ListLayout(HWND hwnd) {
  ListState* s = ListOf(hwnd);
  Core* c = FindLive(hwnd);
  if (s == nullptr || c == nullptr || s->in_layout)
    return;
  s->in_layout = true;
  SIZE client = ListClientSize(hwnd);
  PlaceHeader(hwnd, s, client);
  if ((s = ListOf(hwnd)) == nullptr || (c = FindLive(hwnd)) == nullptr)
    return;
  const int content = s->header != nullptr && IsReport(hwnd) ? HeaderWidth(s) : 0;
  // The area without bars: the window less its frame. What a shown bar takes is measured, so
  // a replaced procedure may reserve bars of its own size.
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const FrameInsets f = StandardFrameInsets(style & ~(WS_VSCROLL | WS_HSCROLL), c->ex_style);
  const SIZE avail{c->rect.Width() - f.left - f.right, c->rect.Height() - f.top - f.bottom};
  const int vbar = (style & WS_VSCROLL) && avail.cx > client.cx ? avail.cx - client.cx
                                                                : GetSystemMetrics(SM_CXVSCROLL);
  const int hbar = (style & WS_HSCROLL) && avail.cy > client.cy ? avail.cy - client.cy
                                                                : GetSystemMetrics(SM_CYHSCROLL);
  const ScrollNeed need = NeededBars(avail, content, s->Rows(s->sel.Count()), vbar, hbar);
  const DWORD want = (style & ~(WS_VSCROLL | WS_HSCROLL)) | (need.vert ? WS_VSCROLL : 0) |
                     (need.horz ? WS_HSCROLL : 0);
  if (want != style) {
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LPARAM>(want));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if ((s = ListOf(hwnd)) == nullptr)
      return;
    client = ListClientSize(hwnd);
  }
  const int old_x = s->scroll_x;
  Clamp(hwnd, s, client, content);
  if (old_x != s->scroll_x || want != style)
    PlaceHeader(hwnd, s, client);
  if ((s = ListOf(hwnd)) == nullptr)
    return;
  UpdateScrollInfo(hwnd, s, client, content);
  if ((s = ListOf(hwnd)) != nullptr)
    s->in_layout = false;
}

void ListScrollTo(HWND hwnd, int top, int scroll_x) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return;
  const SIZE client = ListClientSize(hwnd);
  const int content = s->header != nullptr ? HeaderWidth(s) : 0;
  const int old_top = s->top;
  const int old_x = s->scroll_x;
  s->top = top;
  s->scroll_x = scroll_x;
  Clamp(hwnd, s, client, content);
  if (s->top == old_top && s->scroll_x == old_x)
    return;
  if (s->scroll_x != old_x)
    PlaceHeader(hwnd, s, client);
  if ((s = ListOf(hwnd)) == nullptr)
    return;
  UpdateScrollInfo(hwnd, s, client, content);
  InvalidateRect(hwnd, nullptr, true);
}

void ListEnsureVisible(HWND hwnd, int item, bool partial_ok) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || item < 0 || item >= s->sel.Count())
    return;
  const SIZE client = ListClientSize(hwnd);
  const ListRows rows = s->Rows(s->sel.Count());
  const int per = std::max(1, rows.PerPage(client.cy));
  int top = s->top;
  if (item < top) {
    top = item;
  } else if (item >= top + per) {
    const bool partly_shown = rows.Top(item) < client.cy;
    if (!(partial_ok && partly_shown))
      top = item - per + 1;
  }
  ListScrollTo(hwnd, top, s->scroll_x);
}

bool ListSubItemRect(HWND hwnd, int item, int sub, int code, RECT* out) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || out == nullptr || item < 0 || item >= s->sel.Count())
    return false;
  int left = 0;
  int right = 0;
  if (!ColumnSpan(hwnd, s, sub, &left, &right))
    return false;
  const int y = s->Rows(s->sel.Count()).Top(item);
  const int icon = sub == 0 ? std::min(IconWidth(s), right - left) : 0;
  switch (code) {
    case LVIR_BOUNDS:
      if (sub == 0) {
        // Sub-item 0 stands for the whole row, as on the desktop.
        *out = RECT{-s->scroll_x, y, HeaderWidth(s) - s->scroll_x, y + s->row_h};
      } else {
        *out = RECT{left, y, right, y + s->row_h};
      }
      return true;
    case LVIR_ICON:
      *out = RECT{left, y, left + icon, y + s->row_h};
      return true;
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS:
      *out = RECT{left + icon, y, right, y + s->row_h};
      return true;
    default:
      return false;
  }
}

int ListHitTest(HWND hwnd, LVHITTESTINFO* info, bool sub_items) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || info == nullptr)
    return -1;
  const SIZE client = ListClientSize(hwnd);
  const POINT pt = info->pt;
  info->flags = 0;
  info->iItem = -1;
  info->iSubItem = 0;
  if (pt.x < 0)
    info->flags |= LVHT_TOLEFT;
  else if (pt.x >= client.cx)
    info->flags |= LVHT_TORIGHT;
  if (pt.y < 0)
    info->flags |= LVHT_ABOVE;
  else if (pt.y >= client.cy)
    info->flags |= LVHT_BELOW;
  if (info->flags != 0)
    return -1;
  const int item = s->Rows(s->sel.Count()).ItemAt(pt.y);
  const int sub = s->header != nullptr ? SubItemAt(hwnd, s, pt.x) : -1;
  if (item < 0 || sub < 0) {
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  int left = 0;
  int right = 0;
  ColumnSpan(hwnd, s, 0, &left, &right);
  const bool in_icon = sub == 0 && pt.x < left + IconWidth(s);
  if (sub_items) {
    info->iSubItem = sub;
    info->flags = in_icon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    info->iItem = item;
    return item;
  }
  // Without full-row select only the first column's cell is the item.
  if (sub != 0 && !(s->ex_style & LVS_EX_FULLROWSELECT)) {
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  info->flags = in_icon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  info->iItem = item;
  return item;
}

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  if (msg == WM_NCCREATE) {
    auto state = std::make_unique<ListState>();
    state->bk = GetSysColor(COLOR_WINDOW);
    state->text = GetSysColor(COLOR_WINDOWTEXT);
    state->text_bk = state->bk;
    c->native = std::move(state);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return DefWindowProc(hwnd, msg, wp, lp);
  if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100)
    return ListMessage(hwnd, s, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case WM_SETFONT: {
      DefWindowProc(hwnd, msg, wp, FALSE);
      if (s->header != nullptr)
        SetWindowFont(s->header, reinterpret_cast<HFONT>(wp), false);
      if ((s = ListOf(hwnd)) == nullptr)
        return 0;
      UpdateRowHeight(hwnd, s);
      ListLayout(hwnd);
      if (lp != 0)
        InvalidateRect(hwnd, nullptr, true);
      return 0;
    }
    case WM_SETREDRAW:
      DefWindowProc(hwnd, msg, wp, lp);
      if (wp != 0)
        ListLayout(hwnd);
      return 0;
    case WM_SIZE:
      ListLayout(hwnd);
      return 0;
    case WM_STYLECHANGED:
      if (wp == static_cast<WPARAM>(GWL_STYLE) && !s->in_layout)
        ListLayout(hwnd);
      return 0;
    case WM_ERASEBKGND:
      ListEraseBackground(hwnd, reinterpret_cast<HDC>(wp));
      return 1;
    case WM_PAINT:
      ListPaint(hwnd);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      InvalidateRect(hwnd, nullptr, true);
      NMHDR hdr;
      ListNotify(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
      return ListMouse(hwnd, msg, wp, lp);
    case WM_KEYDOWN:
      return ListKeyDown(hwnd, wp, lp);
    case WM_CHAR:
      return ListChar(hwnd, wp, lp);
    case WM_VSCROLL:
    case WM_HSCROLL:
      return ListScrollMessage(hwnd, msg, wp);
    case WM_MOUSEWHEEL:
      return ListWheel(hwnd, wp);
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr != nullptr && hdr->hwndFrom == s->header)
        return OnHeaderNotify(hwnd, hdr);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace win::detail
