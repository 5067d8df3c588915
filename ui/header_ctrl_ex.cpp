#include "ui/header_ctrl_ex.h"

#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "ui/fonts.h"
#include "ui/list_ctrl_ex.h"
#include "ui/skin.h"

using namespace win;
namespace ui = lorvane::ui;

namespace {
constexpr int kSegmentFirst = 172;
constexpr int kArrowIds[6] = {164, 165, 166, 167, 169, 170};
}  // namespace

CHeaderCtrlEx::CHeaderCtrlEx() {
  for (int i = 0; i < 9; ++i) {
    Segment& s = m_segments[i];
    s.bitmap = LoadBitmap(kSegmentFirst + i);
    // The size becomes the source rectangle when the segment is stretched. A segment that failed
    // to load stays null and is skipped in drawing.
    if (s.bitmap != nullptr)
      GetObject(s.bitmap, &s.size);
  }
  for (int i = 0; i < 6; ++i)
    m_arrowBitmaps[i] = LoadBitmap(kArrowIds[i]);
  m_arrows =
      ImageList_Create(ui::kHeaderArrowWidth, ui::kHeaderArrowHeight, ILC_COLOR32 | ILC_MASK, 0, 2);
  // The images go in as up and down pairs for the normal, hot and pressed looks, so image 0 is the
  // normal up arrow and image 1 the normal down arrow.
  for (int id : ui::kHeaderArrowImageOrder)
    ImageList_AddMasked(m_arrows, ArrowOf(id), ui::skin::kTransparentKey);
  m_font = CreateFontIndirect(&ui::DialogFontDescription());
  // A system colour brush belongs to the system, which is why the destructor does not delete it.
  m_background = GetSysColorBrush(COLOR_BTNFACE);
}

CHeaderCtrlEx::~CHeaderCtrlEx() {
  DestroyDetached();
  for (Segment& s : m_segments)
    DeleteObject(s.bitmap);
  for (HBITMAP b : m_arrowBitmaps)
    DeleteObject(b);
  ImageList_Destroy(m_arrows);
  DeleteObject(m_font);
}

const MessageMap* CHeaderCtrlEx::GetMessageMap() const {
  static const MessageMap map =
      MessageMapOf<CHeaderCtrlEx>(Window::GetMessageMap())
          .On(WM_PAINT, &CHeaderCtrlEx::OnPaint)
          .On(WM_ERASEBKGND, &CHeaderCtrlEx::OnEraseBkgnd)
          .On(WM_LBUTTONDOWN, &CHeaderCtrlEx::OnButtonDown)
          .On(WM_RBUTTONDOWN, &CHeaderCtrlEx::OnButtonDown)
          .On(WM_LBUTTONUP, &CHeaderCtrlEx::OnLButtonUp)
          .On(WM_MOUSEMOVE, &CHeaderCtrlEx::OnMouseMove)
          .On(WM_MOUSELEAVE, &CHeaderCtrlEx::OnMouseLeave)
          .On(HDM_LAYOUT, &CHeaderCtrlEx::OnLayout)
          .On(WM_CREATE, &CHeaderCtrlEx::OnCreate)
          .On(WM_RBUTTONUP, &CHeaderCtrlEx::OnRButtonUp)
          .On(WM_CONTEXTMENU, &CHeaderCtrlEx::OnContextMenu)
          .OnCommandRange(ui::kFirstColumnCommand,
                          ui::kFirstColumnCommand + ui::kMaxColumnMenuItems - 1,
                          &CHeaderCtrlEx::OnColumnCommand)
          .Build();
  return &map;
}

// bitmap_id must be 172 to 180; it is turned into an index without a check.
const CHeaderCtrlEx::Segment& CHeaderCtrlEx::SegmentOf(int bitmap_id) const {
  return m_segments[bitmap_id - kSegmentFirst];
}

HBITMAP CHeaderCtrlEx::ArrowOf(int bitmap_id) const {
  for (int i = 0; i < 6; ++i) {
    if (kArrowIds[i] == bitmap_id)
      return m_arrowBitmaps[i];
  }
  return nullptr;
}

void CHeaderCtrlEx::RedrawNow() {
  // RDW_UPDATENOW paints before the call returns, so a hot item changes its look without waiting
  // for the message queue.
  RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CHeaderCtrlEx::OnEraseBkgnd(WPARAM, LPARAM) {
  // Claims the erase as done: OnPaint fills the whole client area itself, and a separate erase
  // would flicker.
  return TRUE;
}

LRESULT CHeaderCtrlEx::OnCreate(WPARAM, LPARAM) {
  return Default();
}

LRESULT CHeaderCtrlEx::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC paint_dc = BeginPaint(m_hWnd, &ps);
  if (paint_dc == nullptr) {
    EndPaint(m_hWnd, &ps);
    return 0;
  }
  RECT clip{};
  GetClipBox(paint_dc, &clip);
  RECT client{};
  GetClientRect(&client);
  // Off-screen when both the context and its bitmap can be made, else straight on screen.
  HDC mem = CreateCompatibleDC(paint_dc);
  HBITMAP bmp =
      mem != nullptr ? CreateCompatibleBitmap(paint_dc, client.right, client.bottom) : nullptr;
  HDC dc = paint_dc;
  HGDIOBJ old_bmp = nullptr;
  if (mem != nullptr && bmp != nullptr) {
    old_bmp = SelectObject(mem, bmp);
    dc = mem;
  }

  DrawHeaderBackground(dc);
  HGDIOBJ old_font = SelectObject(dc, m_font);
  SetTextColor(dc, m_crText);
  SetBkMode(dc, TRANSPARENT);

  const int count = Header_GetItemCount(m_hWnd);
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0 && !ListView_GetColumnOrderArray(GetParent(), count, order.data()))
    Header_GetOrderArray(m_hWnd, count, order.data());
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  HDHITTESTINFO hit;
  hit.pt = cursor;
  Header_HitTest(m_hWnd, &hit);
  const int focus = GetFocus() == m_hWnd ? Header_GetFocusedItem(m_hWnd) : -1;
  int right_end = 0;
  for (int index : order) {
    RECT r{};
    if (!Header_GetItemRect(m_hWnd, index, &r))
      continue;
    right_end = std::max<int>(right_end, r.right);
    const bool pressed = ui::HeaderItemPressed(index, hit.iItem, hit.flags, m_bButtonDown);
    const bool hot = m_nHotItem == index;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    DrawHeaderItem(dc, index, r, pressed, hot);
    if (focus == index) {
      // The keyboard's item: a focus rectangle inside the item's edges.
      RECT mark = r;
      InflateRect(&mark, -3, -3);
      DrawFocusRect(dc, &mark);
    }
    RestoreDC(dc, saved);
  }
  if (count <= 0) {
    DrawHeaderItem(dc, -1, RECT{0, 0, client.right + 1, client.bottom}, false, false);
  } else if (right_end < client.right) {
    DrawHeaderItem(dc, -1, RECT{right_end, 0, client.right, client.bottom}, false, false);
    DrawHeaderItem(dc, -1, RECT{client.right, 0, client.right + 1, client.bottom}, false, false);
  }
  SelectObject(dc, old_font);

  if (dc == mem) {
    BitBlt(paint_dc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, mem,
           clip.left, clip.top, SRCCOPY);
    SelectObject(mem, old_bmp);
  }
  if (bmp != nullptr)
    DeleteObject(bmp);
  if (mem != nullptr)
    DeleteDC(mem);
  EndPaint(m_hWnd, &ps);
  return 0;
}

void CHeaderCtrlEx::DrawHeaderBackground(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, m_background);
}

void CHeaderCtrlEx::DrawHeaderItem(HDC dc, int item, const RECT& rect, bool pressed, bool hot) {
  const ui::HeaderItemLayout l = ui::LayoutHeaderItem(rect);
  const ui::HeaderLook look = ui::ChooseHeaderLook(pressed, hot);
  const ui::HeaderLookBitmaps bm = ui::HeaderBitmaps(look);
  auto stretch = [dc](const RECT& dst, const Segment& s) {
    if (s.bitmap != nullptr)
      DrawBitmapStretched(dc, dst, s.bitmap, RECT{0, 0, s.size.cx, s.size.cy});
  };
  stretch(l.left, SegmentOf(bm.left));
  stretch(l.middle, SegmentOf(bm.middle));
  stretch(l.right, SegmentOf(bm.right));
  // A negative item is a filler piece with no text or arrow to look up.
  if (item < 0)
    return;

  char text[256] = {};
  HDITEM hd;
  hd.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
  hd.pszText = text;
  // One less than the buffer size, so the last byte stays zero.
  hd.cchTextMax = 255;
  if (!Header_GetItem(m_hWnd, item, &hd))
    return;
  if (hd.fmt & HDF_STRING) {
    UINT align = DT_LEFT;
    if (hd.fmt & HDF_CENTER)
      align = DT_CENTER;
    else if (hd.fmt & HDF_RIGHT)
      align = DT_RIGHT;
    SetTextColor(dc, m_crText);
    RECT tr = l.text;
    DrawText(dc, text, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
  }
  // The arrows are the header's image list (only set when it is not already).
  if (Header_GetImageList(m_hWnd) != m_arrows)
    Header_SetImageList(m_hWnd, m_arrows);
  // The image number only selects the direction, 0 for up and anything else for down; the bitmap
  // itself follows the current look, so the arrow matches its background.
  if ((hd.fmt & HDF_IMAGE) && hd.iImage >= 0) {
    // The arrow's key colour stays transparent, as in the image list.
    HBITMAP arrow = ArrowOf(ui::HeaderArrowBitmap(look, hd.iImage));
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, arrow);
    TransparentBlt(dc, l.arrow.left, l.arrow.top, l.arrow.Width(), l.arrow.Height(), src, 0, 0,
                   ui::kHeaderArrowWidth, ui::kHeaderArrowHeight, ui::skin::kTransparentKey);
    SelectObject(src, old);
    DeleteDC(src);
  }
}

LRESULT CHeaderCtrlEx::OnButtonDown(WPARAM, LPARAM) {
  m_bButtonDown = true;
  return Default();
}

LRESULT CHeaderCtrlEx::OnLButtonUp(WPARAM, LPARAM) {
  m_bButtonDown = false;
  return Default();
}

LRESULT CHeaderCtrlEx::OnMouseMove(WPARAM wp, LPARAM lp) {
  // Leave tracking ends once WM_MOUSELEAVE has been sent, so each move asks for it again; without
  // it the last hot item would stay lit.
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = m_hWnd;
  TrackMouseEvent(&tme);
  HDHITTESTINFO hit;
  hit.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  Header_HitTest(m_hWnd, &hit);
  // The rules work on a copy of the members. The button flag is input only, so just the other two
  // are written back.
  ui::HeaderMouseState s{m_nHotItem, m_bButtonDown, m_bDraggedBelow};
  const bool redraw = ui::HeaderMouseMove(&s, wp, hit.iItem, hit.flags);
  m_nHotItem = s.hot_item;
  m_bDraggedBelow = s.dragged_below;
  if (redraw)
    RedrawNow();
  return Default();
}

LRESULT CHeaderCtrlEx::OnMouseLeave(WPARAM, LPARAM) {
  if (m_nHotItem >= 0) {
    m_nHotItem = -1;
    m_bDraggedBelow = false;
    RedrawNow();
  }
  return 0;
}

LRESULT CHeaderCtrlEx::OnLayout(WPARAM, LPARAM lp) {
  auto* layout = reinterpret_cast<HDLAYOUT*>(lp);
  // The rectangle must be widened before the default handler computes the header's position from
  // it; with a 1-pixel border the header gets 2 pixels more.
  if (layout != nullptr && layout->prc != nullptr)
    layout->prc->right += 2 * GetSystemMetrics(SM_CXBORDER);
  return Default();
}

void CHeaderCtrlEx::SetColumnMenuShown(std::size_t item, bool shown) {
  if (item < m_columnItems.size())
    m_columnItems[item].shown = shown;
}

void CHeaderCtrlEx::BuildColumnMenu() {
  const HMENU bar = CreateMenu();
  const HMENU popup = CreatePopupMenu();
  for (std::size_t i = 0; i < m_columnItems.size() && i < ui::kMaxColumnMenuItems; ++i) {
    AppendMenu(popup, MF_STRING, ui::kFirstColumnCommand + static_cast<UINT>(i),
               m_columnItems[i].text.c_str());
  }
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "MENU_COLUMNSETTING");
  if (!m_columnMenu.LoadFromHandle(bar) || m_columnMenu.subMenus.empty())
    return;
  for (const auto& record : m_columnMenu.subMenus.front()->items)
    record->kind = ui::kMenuCheckItem;
}

LRESULT CHeaderCtrlEx::OnRButtonUp(WPARAM, LPARAM) {
  m_bButtonDown = false;
  POINT pt{};
  GetCursorPos(&pt);
  ShowColumnMenu(pt);
  return Default();
}

LRESULT CHeaderCtrlEx::OnContextMenu(WPARAM, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (pt.x == -1 && pt.y == -1) {
    // From the keyboard: below the left end of the keys' item (else of the header).
    RECT r{};
    if (!Header_GetItemRect(m_hWnd, Header_GetFocusedItem(m_hWnd), &r))
      GetClientRect(&r);
    pt = POINT{r.left, r.bottom};
    ClientToScreen(&pt);
  }
  ShowColumnMenu(pt);
  return 0;
}

void CHeaderCtrlEx::ShowColumnMenu(POINT pt) {
  if (m_columnItems.empty())
    return;
  BuildColumnMenu();
  for (std::size_t i = 0; i < m_columnItems.size() && i < ui::kMaxColumnMenuItems; ++i) {
    const ui::ColumnMenuItem& item = m_columnItems[i];
    const UINT command = ui::kFirstColumnCommand + static_cast<UINT>(i);
    EnableMenuItem(m_columnMenu.m_hMenu, command, item.fixed ? MF_GRAYED : MF_ENABLED);
    const bool checked = item.fixed || item.shown;
    CheckMenuItem(m_columnMenu.m_hMenu, command, checked ? MF_CHECKED : MF_UNCHECKED);
  }
  m_columnMenu.TrackMenu(TPM_LEFTBUTTON, pt.x, pt.y, m_hWnd);
  m_columnMenu.DestroyMenu();
}

void CHeaderCtrlEx::OnColumnCommand(UINT id) {
  const int index = ui::ColumnMenuItemOf(id, m_columnItems.size());
  if (index < 0 || m_columnItems[static_cast<std::size_t>(index)].fixed)
    return;
  ui::ColumnMenuItem& item = m_columnItems[static_cast<std::size_t>(index)];
  item.shown = !item.shown;
  // The list may hand over new items while it adds or removes the column.
  const std::string title = item.title;
  const int shown = item.shown ? 1 : 0;
  if (auto* list = dynamic_cast<CListCtrlEx*>(Window::FromHandle(GetParent())))
    list->SetColumnShown(title, shown);
}
