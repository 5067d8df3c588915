/*
 * Paints a button from bitmaps and follows the mouse itself to choose the look. LoadBitmaps fills
 * the face slots; the move, hover and leave handlers update their flags and invalidate, and
 * DrawItem passes the flags with the item state to SelectTextButtonLook, which gives the face,
 * text colour and shift. Separately, the press and release handlers set m_bReleasedInside, which
 * ConsumeClick reports to the owner and resets.
 */
#include "ui/text_button.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "ui/button_keys.h"
#include "ui/button_logic.h"
#include "ui/mem_search_dc.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

CTextButton::CTextButton() : m_crTransparent(skin::kTransparentKey) {
  m_pFont = std::make_unique<CAutoFont>();
  m_pFont->SetBold(true);
}

CTextButton::~CTextButton() {
  DestroyDetached();
  FreeFaces();
}

const MessageMap* CTextButton::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CTextButton>(Window::GetMessageMap())
                                    .On(WM_ERASEBKGND, &CTextButton::OnEraseBkgnd)
                                    .On(WM_MOUSEMOVE, &CTextButton::OnMouseMove)
                                    .On(WM_MOUSEHOVER, &CTextButton::OnMouseHover)
                                    .On(WM_MOUSELEAVE, &CTextButton::OnMouseLeave)
                                    .On(WM_LBUTTONDOWN, &CTextButton::OnLButtonDown)
                                    .On(WM_LBUTTONUP, &CTextButton::OnLButtonUp)
                                    .On(BM_SETCHECK, &CTextButton::OnSetCheck)
                                    .Build();
  return &map;
}

bool CTextButton::PreTranslateMessage(MSG* msg) {
  lorvane::ui::TranslateEnterToSpace(msg);
  return Window::PreTranslateMessage(msg);
}

void CTextButton::FreeFaces() {
  for (HBITMAP& face : m_faces) {
    DeleteObject(face);
    face = nullptr;
  }
}

bool CTextButton::BuildFace(int index, int bitmap_id) {
  HBITMAP bmp = LoadBitmap(bitmap_id);
  if (bmp == nullptr)
    return false;
  DeleteObject(m_faces[index]);
  m_faces[index] = bmp;
  if (m_nDrawMode == 0 || m_nDrawMode == 2)
    SizeToBitmap();
  return true;
}

bool CTextButton::LoadBitmaps(int normal_id, int pressed_id, int hot_id, int disabled_id) {
  // Stays 0 if any face fails, so DrawFace paints nothing even though slots filled before the
  // failure keep their new bitmaps.
  m_bImagesLoaded = 0;
  if (!BuildFace(0, normal_id))
    return false;
  const int ids[3] = {pressed_id, hot_id, disabled_id};
  for (int i = 0; i < 3; ++i) {
    // A zero id loads the normal bitmap again instead of sharing slot 0's handle, so each slot
    // owns a bitmap that FreeFaces can delete.
    if (!BuildFace(i + 1, ids[i] != 0 ? ids[i] : normal_id))
      return false;
  }
  m_bImagesLoaded = 1;
  return true;
}

void CTextButton::SizeToBitmap() {
  if (m_hWnd == nullptr || m_faces[0] == nullptr)
    return;
  SIZE size{};
  GetObject(m_faces[0], &size);
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
}

// After a press released outside, the first call returns false and the next returns true unless
// another press comes between, because reading resets the flag.
bool CTextButton::ConsumeClick() {
  const bool inside = m_bReleasedInside;
  m_bLastClickInside = inside;
  m_bReleasedInside = true;
  return inside;
}

LRESULT CTextButton::OnEraseBkgnd(WPARAM, LPARAM) {
  return FALSE;
}

LRESULT CTextButton::OnMouseMove(WPARAM, LPARAM lp) {
  TRACKMOUSEEVENT tme;
  // Each request yields one hover message, so every move asks again; the leave request follows in
  // OnMouseHover.
  tme.dwFlags = TME_HOVER;
  tme.hwndTrack = m_hWnd;
  tme.dwHoverTime = 10;
  TrackMouseEvent(&tme);
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(&pt);
  RECT window{};
  GetWindowRect(&window);
  m_bMouseInside =
      pt.x >= window.left && pt.x < window.right && pt.y >= window.top && pt.y < window.bottom;
  Invalidate(false);
  return Default();
}

LRESULT CTextButton::OnMouseHover(WPARAM, LPARAM) {
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE | TME_HOVER;
  tme.hwndTrack = m_hWnd;
  tme.dwHoverTime = 500;
  TrackMouseEvent(&tme);
  // The request above repeats the hover every 500 ms while the pointer rests, so only the first
  // one repaints.
  if (!m_bHover)
    Invalidate(false);
  m_bHover = true;
  return 1;
}

LRESULT CTextButton::OnMouseLeave(WPARAM, LPARAM) {
  m_bHover = false;
  m_bMouseInside = false;
  Invalidate(false);
  return 1;
}

LRESULT CTextButton::OnLButtonDown(WPARAM, LPARAM) {
  m_bReleasedInside = false;
  return Default();
}

LRESULT CTextButton::OnLButtonUp(WPARAM, LPARAM lp) {
  RECT client{};
  GetClientRect(&client);
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // Right and bottom edges are exclusive: in a client area 80 wide, x = 79 counts as inside and x
  // = 80 does not.
  if (pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom) {
    m_bReleasedInside = true;
  }
  // The flag must be set before this call, because the standard button procedure notifies the
  // parent of the click while handling the release.
  return Default();
}

LRESULT CTextButton::OnSetCheck(WPARAM wp, LPARAM) {
  const bool checked = wp == BST_CHECKED;
  if (checked != m_bChecked) {
    m_bChecked = checked;
    Invalidate(false);
  }
  return Default();
}

// Pixels of the transparent key colour leave what lies below unchanged.
void CTextButton::DrawFace(HDC dc, int face) const {
  // Faces count from 1 here and slots from 0: face 2 draws m_faces[1].
  if (!m_bImagesLoaded || m_faces[face - 1] == nullptr)
    return;
  DrawBitmapKeyed(dc, 0, 0, m_faces[face - 1], m_crTransparent);
}

void CTextButton::DrawItem(DRAWITEMSTRUCT* dis) {
  RECT client{};
  GetClientRect(&client);
  CMemSearchDC mem(dis->hDC, client);
  HDC dc = mem;
  const lorvane::ui::TextButtonLook look =
      lorvane::ui::SelectTextButtonLook(dis->itemState, m_bMouseInside, m_bHover);
  DrawFace(dc, look.face);
  if (look.focus_rect && m_bDrawFocusRect)
    DrawFocusRect(dc, &client);
  if (m_nDrawMode == 2) {
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old_font = SelectObject(dc, m_pFont->GetSafeHandle());
    const COLORREF old_color = SetTextColor(dc, look.text);
    // An empty caption is read again at each paint; once filled, the stored text is drawn from
    // then on.
    if (m_strText.empty())
      m_strText = GetWindowText();
    RECT text_rect = client;
    OffsetRect(&text_rect, 0, look.text_shift);
    DrawText(dc, m_strText, &text_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, old_color);
    SelectObject(dc, old_font);
    SetBkMode(dc, old_mode);
  }
}
