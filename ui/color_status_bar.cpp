#include "ui/color_status_bar.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "ui/fonts.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

namespace {
// Matches the dots drawn in OnPaint, whose leftmost one starts 4 + 8 + 2 = 14 pixels from the
// right edge.
constexpr int kGripWidth = 14;
}  // namespace

CColorStatusBar::CColorStatusBar() : m_crBack(skin::kStatusBack) {
  m_font = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
}

CColorStatusBar::~CColorStatusBar() {
  DestroyDetached();
  DeleteObject(m_font);
}

const MessageMap* CColorStatusBar::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CColorStatusBar>(Window::GetMessageMap())
                                    .On(WM_ERASEBKGND, &CColorStatusBar::OnEraseBkgnd)
                                    .On(WM_PAINT, &CColorStatusBar::OnPaint)
                                    .On(SB_SETBKCOLOR, &CColorStatusBar::OnSetBkColor)
                                    .On(WM_NCHITTEST, &CColorStatusBar::OnNcHitTest)
                                    .Build();
  return &map;
}

void CColorStatusBar::PreCreateWindow(DWORD* style) {
  if (m_bNoSizeGrip)
    *style &= ~SBARS_SIZEGRIP;
}

bool CColorStatusBar::Create(HWND parent, DWORD style, UINT id) {
  DWORD s = style | WS_CHILD | SBARS_SIZEGRIP;
  PreCreateWindow(&s);
  RECT client{};
  win::GetClientRect(parent, &client);
  const RECT r{0, client.bottom - min_height_, client.right, client.bottom};
  if (!CreateEx(0, STATUSCLASSNAME, "", s, r, parent, id))
    return false;
  SetFont(m_font, false);
  return true;
}

bool CColorStatusBar::SetIndicators(const UINT* ids, int count) {
  // Replaces the whole list, so earlier texts, styles and widths are lost. count must not be
  // negative, as the cast would turn it into a huge size.
  panes_.assign(static_cast<std::size_t>(count), Pane{});
  for (int i = 0; i < count; ++i) {
    panes_[static_cast<std::size_t>(i)].id = ids[i];
    panes_[static_cast<std::size_t>(i)].width = 100;
  }
  if (m_hWnd != nullptr)
    Invalidate();
  return true;
}

void CColorStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= static_cast<int>(panes_.size()))
    return;
  Pane& p = panes_[static_cast<std::size_t>(index)];
  // The pane's text is left as it is.
  p.id = id;
  p.style = style;
  p.width = width;
  if (m_hWnd != nullptr)
    Invalidate();
}

void CColorStatusBar::GetPaneInfo(int index, UINT* id, UINT* style, int* width) const {
  // With an index out of range the outputs keep their old values. A caller passes null for a value
  // it does not want.
  if (index < 0 || index >= static_cast<int>(panes_.size()))
    return;
  const Pane& p = panes_[static_cast<std::size_t>(index)];
  if (id != nullptr)
    *id = p.id;
  if (style != nullptr)
    *style = p.style;
  if (width != nullptr)
    *width = p.width;
}

bool CColorStatusBar::SetPaneText(int index, const std::string& text, bool update) {
  if (index < 0 || index >= static_cast<int>(panes_.size()))
    return false;
  panes_[static_cast<std::size_t>(index)].text = text;
  // As the desktop's status bar, the first pane's text is the bar's window text.
  if (index == 0 && m_hWnd != nullptr)
    win::SetWindowText(m_hWnd, text);
  if (update && m_hWnd != nullptr) {
    RECT r{};
    GetItemRect(index, &r);
    InvalidateRect(&r, true);
  }
  return true;
}

std::string CColorStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= static_cast<int>(panes_.size()))
    return {};
  return panes_[static_cast<std::size_t>(index)].text;
}

// Panes sit side by side from the left; a stretching pane takes what the others leave.
void CColorStatusBar::GetItemRect(int index, RECT* rect) const {
  *rect = RECT{};
  if (index < 0 || index >= static_cast<int>(panes_.size()))
    return;
  RECT client{};
  win::GetClientRect(m_hWnd, &client);
  int x = 0;
  // A pane's left edge is the sum of the widths before it, so the walk starts at the first pane.
  for (int i = 0; i <= index; ++i) {
    const Pane& p = panes_[static_cast<std::size_t>(i)];
    int w = p.width;
    if (p.style & kPaneStretch) {
      int others = 0;
      for (const Pane& q : panes_)
        others += (&q == &p) ? 0 : q.width;
      // In a client area 800 wide with panes of 100, stretch and 150, the others take 250 and the
      // stretching pane gets 550, from 100 to 650. Its own stored width is ignored, and when the
      // others need more than there is, it shrinks to 0.
      w = std::max(0, static_cast<int>(client.Width()) - others);
    }
    if (i == index)
      *rect = RECT{x, 0, std::min<int>(x + w, client.right), client.bottom};
    x += w;
  }
}

void CColorStatusBar::SetMinHeight(int height) {
  // Create reads this value; a window that already exists is not resized here.
  min_height_ = height;
}

void CColorStatusBar::SetBackgroundColor(COLORREF color) {
  // Stored here as well as in OnSetBkColor, so the colour is kept when there is no window yet.
  m_crBack = color;
  // No visual theme may match the bar, or the theme would paint over the colour.
  if (m_hWnd != nullptr)
    SetWindowTheme(m_hWnd, L" ", L" ");
  // Comes back to OnSetBkColor, which invalidates the bar.
  SendMessage(SB_SETBKCOLOR, 0, static_cast<LPARAM>(color));
}

bool CColorStatusBar::HasSizeGrip() const {
  return (GetStyle() & SBARS_SIZEGRIP) != 0;
}

LRESULT CColorStatusBar::OnSetBkColor(WPARAM, LPARAM lp) {
  m_crBack = static_cast<COLORREF>(lp);
  Invalidate();
  return 0;
}

LRESULT CColorStatusBar::OnEraseBkgnd(WPARAM wp, LPARAM) {
  RECT client{};
  GetClientRect(&client);
  FillSolidRect(reinterpret_cast<HDC>(wp), &client, m_crBack);
  return TRUE;
}

LRESULT CColorStatusBar::OnNcHitTest(WPARAM, LPARAM lp) {
  // The grip resizes the top-level window like its bottom-right corner.
  if (HasSizeGrip()) {
    // The message carries screen coordinates, which can be negative on a monitor left of the
    // primary one; these macros keep the sign.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(&pt);
    RECT client{};
    GetClientRect(&client);
    // Only x is tested, so the grip strip covers the full height of the bar.
    if (pt.x >= client.right - kGripWidth)
      return HTBOTTOMRIGHT;
  }
  return HTCLIENT;
}

LRESULT CColorStatusBar::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc == nullptr) {
    EndPaint(m_hWnd, &ps);
    return 0;
  }
  RECT client{};
  GetClientRect(&client);
  FillSolidRect(dc, &client, m_crBack);
  for (int i = 0; i < static_cast<int>(panes_.size()); ++i) {
    RECT r{};
    GetItemRect(i, &r);
    const Pane& p = panes_[static_cast<std::size_t>(i)];
    if (p.style & kPaneOwnerDraw) {
      // The bar fills in the draw structure and calls its own DrawItem, so these panes are drawn
      // without a WM_DRAWITEM to the parent. A derived class can override DrawItem to change their
      // look.
      DRAWITEMSTRUCT dis;
      dis.CtlType = 0;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
      dis.itemID = static_cast<UINT>(i);
      dis.hwndItem = m_hWnd;
      dis.hDC = dc;
      dis.rcItem = r;
      DrawItem(&dis);
    } else {
      HGDIOBJ old_font = SelectObject(dc, m_font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, skin::kText);
      RECT tr = r;
      // Plain panes are inset by 2 pixels and centred vertically, while DrawItem places text 4
      // from the left and 2 from the top.
      tr.left += 2;
      DrawText(dc, p.text, &tr, DT_SINGLELINE | DT_VCENTER);
      SelectObject(dc, old_font);
    }
  }
  if (HasSizeGrip()) {
    // Three diagonal rows of light dots in the bottom-right corner.
    for (int row = 0; row < 3; ++row) {
      for (int k = 0; k <= row; ++k) {
        // Row 2 puts its dots 4, 8 and 12 pixels from the right and 12, 8 and 4 from the bottom, a
        // diagonal; row 0 is the single dot nearest the corner.
        const int x = client.right - 4 - 4 * k;
        const int y = client.bottom - 4 - 4 * (row - k);
        const RECT dot{x - 2, y - 2, x, y};
        FillSolidRect(dc, &dot, skin::kBorderLight);
      }
    }
  }
  EndPaint(m_hWnd, &ps);
  return 0;
}

void CColorStatusBar::DrawItem(DRAWITEMSTRUCT* dis) {
  // itemID is unsigned, so this one test covers every index outside the list.
  if (dis->itemID >= panes_.size())
    return;
  HDC dc = dis->hDC;
  const COLORREF old_color = SetTextColor(dc, skin::kText);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(dc, m_font);
  RECT r = dis->rcItem;
  r.left += 4;
  r.top += 2;
  DrawText(dc, panes_[dis->itemID].text, &r, DT_SINGLELINE);
  // OnPaint uses the same DC for all panes, so font, mode and colour are put back before the next
  // one is drawn.
  SelectObject(dc, old_font);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_color);
}
