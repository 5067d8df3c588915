/*
 * Wraps a report-style list view that gets its own font, a subclassed header and vertical grid
 * lines drawn over whatever the control has painted. Both ways of getting a window end in
 * AttachHeaderAndFont: a created one through OnCreate, an existing one through PreSubclassWindow.
 * The font is made in the constructor and freed only after the window, because a control keeps
 * just the handle it was given.
 */
#include "ui/list_ctrl_ex.h"

#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "ui/fonts.h"

using namespace win;
namespace ui = lorvane::ui;

CListCtrlEx::CListCtrlEx() {
  m_font = CreateFontIndirect(&ui::DialogFontDescription());
}

CListCtrlEx::~CListCtrlEx() {
  // The header goes with the list; detach this object first so no message reaches it while
  // its members go.
  DestroyDetached();
  DeleteObject(m_font);
}

const MessageMap* CListCtrlEx::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CListCtrlEx>(Window::GetMessageMap())
                                    .On(WM_CREATE, &CListCtrlEx::OnCreate)
                                    .On(WM_PAINT, &CListCtrlEx::OnPaint)
                                    .OnReflectNotify(LVN_ODFINDITEM, &CListCtrlEx::OnOdFindItem)
                                    .Build();
  return &map;
}

void CListCtrlEx::PreCreateWindow(DWORD* style) {
  *style |= LVS_REPORT | LVS_SHOWSELALWAYS;
}

bool CListCtrlEx::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // WS_CHILD is already set when the virtual PreCreateWindow runs, so an override sees, and may
  // change, the complete style before the window exists.
  DWORD s = style | WS_CHILD;
  PreCreateWindow(&s);
  return CreateEx(0, WC_LISTVIEW, "", s, rect, parent, id);
}

void CListCtrlEx::PreSubclassWindow() {
  // Run before the first message when this object creates the window (OnCreate attaches
  // then), and on an existing list when it is subclassed: only the latter has a header yet.
  if (GetHeaderCtrl() != nullptr)
    AttachHeaderAndFont();
}

void CListCtrlEx::AttachHeaderAndFont() {
  if (m_hWnd == nullptr)
    return;
  SetFont(m_font, true);
  HWND header = GetHeaderCtrl();
  // The test on m_header keeps a second call from subclassing the header twice; the font is simply
  // set again.
  if (header != nullptr && m_header.m_hWnd == nullptr)
    m_header.SubclassWindow(header);
}

LRESULT CListCtrlEx::OnCreate(WPARAM, LPARAM) {
  // The control's own creation must finish first, as it makes the header. A result of -1 refuses
  // the window, so nothing is attached then.
  const LRESULT r = Default();
  if (r != -1)
    AttachHeaderAndFont();
  return r;
}

HWND CListCtrlEx::GetHeaderCtrl() const {
  return ListView_GetHeader(m_hWnd);
}

bool CListCtrlEx::GetColumnOrderArray(int* order, int count) const {
  return ListView_GetColumnOrderArray(m_hWnd, count, order);
}

void CListCtrlEx::SetColumnShown(const std::string&, int) {}

bool CListCtrlEx::OnOdFindItem(NMHDR*, LRESULT* result) {
  // Typing in an owner-data list never jumps to a row.
  *result = -1;
  return true;
}

LRESULT CListCtrlEx::OnPaint(WPARAM, LPARAM) {
  // The control paints first so that the lines end up on top of its rows. That also validates the
  // update region, which is why the drawing below takes its context from GetDC and not from
  // BeginPaint.
  const LRESULT r = Default();
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
    return r;
  HWND header = GetHeaderCtrl();
  const int count = header != nullptr ? Header_GetItemCount(header) : 0;
  if (count <= 0)
    return r;
  std::vector<int> order(static_cast<std::size_t>(count));
  if (!GetColumnOrderArray(order.data(), count))
    return r;
  std::vector<int> widths;
  widths.reserve(order.size());
  // Widths are collected in display order, not by column index, so the lines still fit after
  // columns have been dragged.
  for (int index : order)
    widths.push_back(ListView_GetColumnWidth(m_hWnd, index));
  SCROLLINFO si;
  si.fMask = SIF_POS;
  if (!win::GetScrollInfo(m_hWnd, SB_HORZ, &si))
    si.nPos = 0;
  RECT client{};
  GetClientRect(&client);
  RECT header_rect{};
  win::GetWindowRect(header, &header_rect);
  // The header's rectangle is in screen coordinates, so only its height is used: a header 24
  // pixels high starts the lines at y = 26.
  const int top = header_rect.Height() + 2;

  HDC dc = GetDC();
  HPEN pen = CreatePen(PS_SOLID, 1, ui::kGridLine);
  HGDIOBJ old = SelectObject(dc, pen);
  for (int x : ui::GridLineXs(si.nPos, widths, client.right)) {
    MoveToEx(dc, x, top, nullptr);
    LineTo(dc, x, client.bottom);
  }
  // GDI does not delete a pen that is still selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pen);
  ReleaseDC(dc);
  return r;
}
