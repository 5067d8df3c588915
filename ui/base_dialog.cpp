#include "ui/base_dialog.h"

#include <cstdlib>

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "ui/fonts.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;
using lorvane::ui::CaptionButtonId;

CBaseDialog::CBaseDialog(UINT template_id, HWND parent) : Dialog(template_id, parent) {
  m_captionFont = CreateFontIndirect(&lorvane::ui::CaptionFontDescription());
}

CBaseDialog::~CBaseDialog() {
  // Comes before the deletes: the handlers hand these brushes and fonts to controls, so they have
  // to outlive the window that uses them.
  DestroyDetached();
  DeleteObject(m_captionBitmap);
  DeleteObject(m_dialogBrush);
  DeleteObject(m_editBrush);
  DeleteObject(m_dialogFont);
  DeleteObject(m_captionFont);
}

const MessageMap* CBaseDialog::GetMessageMap() const {
  // Built once, on the first call, and shared by all dialogs of this class; messages not listed go
  // on to the map of Dialog.
  static const MessageMap map = MessageMapOf<CBaseDialog>(Dialog::GetMessageMap())
                                    .On(WM_NCCREATE, &CBaseDialog::OnNcCreate)
                                    .On(WM_NCCALCSIZE, &CBaseDialog::OnNcCalcSize)
                                    .On(WM_NCHITTEST, &CBaseDialog::OnNcHitTest)
                                    .On(WM_NCPAINT, &CBaseDialog::OnNcPaint)
                                    .On(WM_SETCURSOR, &CBaseDialog::OnSetCursor)
                                    .On(WM_NCLBUTTONDOWN, &CBaseDialog::OnNcLButtonDown)
                                    .On(WM_NCLBUTTONDBLCLK, &CBaseDialog::OnNcLButtonDblClk)
                                    .On(WM_NCMOUSEMOVE, &CBaseDialog::OnNcMouseMove)
                                    .On(WM_NCMOUSELEAVE, &CBaseDialog::OnNcMouseLeave)
                                    .On(WM_MOUSEMOVE, &CBaseDialog::OnMouseMove)
                                    .On(WM_LBUTTONUP, &CBaseDialog::OnLButtonUp)
                                    .On(WM_CAPTURECHANGED, &CBaseDialog::OnCaptureChanged)
                                    .On(WM_SIZE, &CBaseDialog::OnSize)
                                    .On(WM_ERASEBKGND, &CBaseDialog::OnEraseBkgnd)
                                    .On(WM_CTLCOLOREDIT, &CBaseDialog::OnCtlColorEdit)
                                    .On(WM_CTLCOLORSTATIC, &CBaseDialog::OnCtlColorStatic)
                                    .On(WM_CTLCOLORMSGBOX, &CBaseDialog::OnCtlColorOther)
                                    .On(WM_CTLCOLORLISTBOX, &CBaseDialog::OnCtlColorOther)
                                    .On(WM_CTLCOLORBTN, &CBaseDialog::OnCtlColorOther)
                                    .On(WM_CTLCOLORDLG, &CBaseDialog::OnCtlColorOther)
                                    .On(WM_CTLCOLORSCROLLBAR, &CBaseDialog::OnCtlColorOther)
                                    .Build();
  return &map;
}

CBaseDialog& CBaseDialog::SetResizable(bool resizable) {
  m_bResizable = resizable;
  return *this;
}

// Has to be called before the first window is created: OnNcCreate loads the minimise, maximise and
// restore pictures only if the flag is set by then.
CBaseDialog& CBaseDialog::SetMinMaxButtons(bool show) {
  m_bShowMinMax = show;
  return *this;
}

CBaseDialog& CBaseDialog::SetSysMenuEnabled(bool enabled) {
  m_bSysMenuEnabled = enabled;
  return *this;
}

int CBaseDialog::GetSideMargin() {
  return skin::kSideMargin;
}
int CBaseDialog::GetTopMargin() {
  return skin::kTopMargin;
}

void CBaseDialog::SetCaptionText(const std::string& text) {
  m_strCaption = text;
  if (m_hWnd != nullptr)
    win::SetWindowText(m_hWnd, text);
}

BOOL CBaseDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  // Runs once per object, not per window. OnNcCreate reads the same flag but comes earlier in a
  // window's life, so its pictures load while the flag is still false; a second window reuses both
  // sets.
  if (!m_bGdiCreated) {
    m_dialogBrush = CreateSolidBrush(skin::kPanel);
    m_editBrush = CreateSolidBrush(skin::kEditBack);
    m_dialogFont = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
    m_bGdiCreated = true;
  }
  // The separator marker of a template never shows; hiding it before the first paint keeps
  // it out of that paint too.
  if (HWND marker = GetDlgItem(skin::kSeparatorId))
    win::ShowWindow(marker, SW_HIDE);
  return TRUE;
}

// Gathered anew on each call, because the window style changes when the dialog is maximised or
// restored.
lorvane::ui::FrameOptions CBaseDialog::Options() const {
  lorvane::ui::FrameOptions o;
  o.resizable = m_bResizable;
  o.show_min_max = m_bShowMinMax;
  o.close_enabled = m_bCloseEnabled;
  o.style = GetStyle();
  o.small_icon_width = GetSystemMetrics(SM_CXSMICON);
  return o;
}

lorvane::ui::FrameButtons CBaseDialog::Buttons() const {
  return {m_closeButton.Geometry(), m_maxButton.Geometry(), m_restoreButton.Geometry(),
          m_minButton.Geometry()};
}

// The frame function changes a copy of the geometry, so the resulting states have to be carried
// back to the four button objects.
void CBaseDialog::SyncButtonStates() {
  lorvane::ui::FrameButtons b = Buttons();
  lorvane::ui::UpdateCaptionButtonStates(&b, Options());
  m_closeButton.SetState(b.close.state);
  m_maxButton.SetState(b.max.state);
  m_restoreButton.SetState(b.restore.state);
  m_minButton.SetState(b.min.state);
}

CCaptionButton* CBaseDialog::ButtonFromHitCode(int hit) {
  // Fully qualified because this method has the same name and would hide the free function. That
  // function picks the button from the hit code and the options.
  switch (lorvane::ui::ButtonFromHitCode(Options(), hit)) {
    case CaptionButtonId::kClose:
      return &m_closeButton;
    case CaptionButtonId::kMax:
      return &m_maxButton;
    case CaptionButtonId::kRestore:
      return &m_restoreButton;
    case CaptionButtonId::kMin:
      return &m_minButton;
    default:
      return nullptr;
  }
}

// Only the window's width and height go in, so the result counts from the window's own corner, as
// drawing through GetWindowDC needs.
void CBaseDialog::GetCaptionRect(RECT* rect) const {
  RECT window{};
  win::GetWindowRect(m_hWnd, &window);
  *rect = lorvane::ui::FrameCaptionRect(window.Width(), window.Height());
}

// Moves the highlight from one caption button to another, drawing just the two buttons concerned.
// A hit code that belongs to no button clears the highlight.
void CBaseDialog::SetHotButton(int hit, int look) {
  // Mouse moves arrive in quick succession; without this test each one would redraw the button.
  if (hit == m_nHotHit && look == m_nHotLook)
    return;
  HDC dc = GetWindowDC();
  RECT band{};
  GetCaptionRect(&band);
  if (m_nHotHit != 0) {
    if (CCaptionButton* old = ButtonFromHitCode(m_nHotHit))
      old->Draw(dc, band, -1);
  }
  if (CCaptionButton* now = ButtonFromHitCode(hit)) {
    now->Draw(dc, band, look);
  } else {
    // Stored as 0 so that the next call finds no old button to put back.
    hit = 0;
    look = 0;
  }
  if (dc != nullptr)
    ReleaseDC(dc);
  m_nHotHit = hit;
  m_nHotLook = look;
}

LRESULT CBaseDialog::OnNcCreate(WPARAM, LPARAM) {
  // The default handling goes first, and its refusal is passed on, which ends the creation of the
  // window.
  if (!Default())
    return FALSE;
  if (!m_bGdiCreated) {
    const auto load = [](CCaptionButton& b, const skin::CaptionButtonBitmaps& ids) {
      b.Load(ids.normal, ids.hot, ids.pressed, ids.disabled, ids.offset);
    };
    load(m_closeButton, skin::kCloseButton);
    if (m_bShowMinMax) {
      load(m_maxButton, skin::kMaxButton);
      load(m_restoreButton, skin::kRestoreButton);
      load(m_minButton, skin::kMinButton);
    }
    // The flag is set only in OnInitDialog. If a creation fails between the two messages, the next
    // attempt comes here again with a bitmap still loaded.
    DeleteObject(m_captionBitmap);
    m_captionBitmap = LoadBitmap(skin::kCaptionBitmap);
  }
  m_nPressedHit = 0;
  m_nHotHit = 0;
  return TRUE;
}

LRESULT CBaseDialog::OnNcCalcSize(WPARAM, LPARAM lp) {
  // The button states are brought up to date here because a change of the window's size or state
  // asks for this calculation before the frame is painted.
  SyncButtonStates();
  auto* r = reinterpret_cast<RECT*>(lp);  // the first rectangle of the parameters
  *r = lorvane::ui::FrameClientFromWindow(*r);
  return 0;
}

LRESULT CBaseDialog::OnNcHitTest(WPARAM, LPARAM lp) {
  RECT window{};
  GetWindowRect(&window);
  // The macros keep the sign, which matters on a monitor left of or above the main one, where
  // screen coordinates are negative.
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  return lorvane::ui::FrameHitTest(window, pt, Buttons(), Options());
}

namespace {

// 1-pixel ring whose edges all share one colour.
void Ring(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Covers x0 up to but not including x1: from 3 to 10 it paints the seven pixels 3 to 9.
void Row(HDC dc, int x0, int x1, int y, COLORREF color) {
  const RECT r{x0, y, x1, y + 1};
  FillSolidRect(dc, &r, color);
}

void Column(HDC dc, int x, int y0, int y1, COLORREF color) {
  const RECT r{x, y0, x + 1, y1};
  FillSolidRect(dc, &r, color);
}

}  // namespace

// The order matters, since later parts cover earlier ones: picture, outer ring, buttons, caption
// line, then the border rings. Coordinates count from the window's corner, so dc must be a window
// DC.
void CBaseDialog::PaintFrameChrome(HDC dc, int w, int h) {
  if (m_captionBitmap != nullptr) {
    SIZE size{};
    GetObject(m_captionBitmap, &size);
    // The picture without its own first row and column, stretched over the band.
    DrawBitmapStretched(dc, lorvane::ui::FrameCaptionPictureRect(w), m_captionBitmap,
                        RECT{1, 1, size.cx, size.cy});
  }
  Ring(dc, RECT{0, 0, w, h}, skin::kBlack);
  const RECT band = lorvane::ui::FrameCaptionRect(w, h);
  // Set again at each paint, so a change of m_bCloseEnabled shows the next time the frame is
  // drawn.
  m_closeButton.SetState(m_bCloseEnabled ? lorvane::ui::kButtonNormal
                                         : lorvane::ui::kButtonDisabled);
  m_closeButton.Draw(dc, band, -1);
  if (m_bShowMinMax) {
    m_restoreButton.Draw(dc, band, -1);
    m_maxButton.Draw(dc, band, -1);
    m_minButton.Draw(dc, band, -1);
  }
  const RECT line = lorvane::ui::FrameCaptionLineRect(w);
  FillSolidRect(dc, &line, skin::kCaptionLine);
  for (int i = 0; i < lorvane::ui::kFrameBorderRings; ++i)
    Ring(dc, lorvane::ui::FrameRingRect(w, h, i), skin::kBorder);
}

void CBaseDialog::PaintPanelEdge(HDC dc, const RECT& edge) {
  Row(dc, edge.left, edge.right, edge.top, skin::kPanelEdgeLight);
  Column(dc, edge.left, edge.top, edge.bottom, skin::kPanelEdgeLight);
  // Drawn after the light lines, so the lower left corner turns dark; the dark column starts one
  // pixel down and leaves the upper right corner light.
  Row(dc, edge.left, edge.right, edge.bottom - 1, skin::kPanelEdgeDark);
  Column(dc, edge.right - 1, edge.top + 1, edge.bottom, skin::kPanelEdgeDark);
}

// Measured with the caption font selected, since the extent depends on the font in the DC. Without
// a font the width is 0.
int CBaseDialog::CaptionTextWidth(HDC dc) {
  if (m_captionFont == nullptr)
    return 0;
  HGDIOBJ old_font = SelectObject(dc, m_captionFont);
  SIZE ext{};
  GetTextExtentPoint32(dc, m_strCaption, &ext);
  SelectObject(dc, old_font);
  return ext.cx;
}

// Puts mode, colour and font back before returning, so that the caller's DC is as it was and
// m_captionFont is not left selected in it.
void CBaseDialog::PaintCaptionText(HDC dc, RECT rect, UINT format) {
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_color = SetTextColor(dc, skin::kWhite);
  HGDIOBJ old_font = SelectObject(dc, m_captionFont);
  DrawText(dc, m_strCaption, &rect, format);
  SelectObject(dc, old_font);
  SetTextColor(dc, old_color);
  SetBkMode(dc, old_mode);
}

// Default() is not called, as it would draw the system's own frame over this one.
LRESULT CBaseDialog::OnNcPaint(WPARAM, LPARAM) {
  HDC dc = GetWindowDC();
  if (dc == nullptr)
    return 0;
  RECT window{};
  GetWindowRect(&window);
  const int w = window.Width();
  const int h = window.Height();
  PaintFrameChrome(dc, w, h);
  // A light line along the border's inner bottom, then six black rings inside the border.
  const RECT inner = lorvane::ui::FrameRingRect(w, h, lorvane::ui::kFrameBorderRings);
  // The bottom of a rectangle is exclusive, so this row lies just below inner, on the border
  // itself.
  Row(dc, inner.left, inner.right - 1, inner.bottom, skin::kBorderLight);
  constexpr int kDialogInnerRings = 6;
  for (int i = 0; i < kDialogInnerRings; ++i)
    Ring(dc, lorvane::ui::FrameInnerRingRect(w, h, i), skin::kBlack);
  // The black rings use indexes 0 to 5; index 6 is the next rectangle inwards, where the panel
  // begins.
  PaintPanelEdge(dc, lorvane::ui::FrameInnerRingRect(w, h, kDialogInnerRings));

  // A font height may be negative, which then means the height of the characters; the absolute
  // value serves for centring the text in the caption.
  const int font_height =
      std::abs(static_cast<int>(lorvane::ui::CaptionFontDescription().lfHeight));
  // The text starts at 26 and the rectangle ends at its width plus 50, which leaves 24 pixels to
  // spare: a text of 100 gets 26 to 150.
  PaintCaptionText(dc,
                   RECT{26, (skin::kCaptionHeight - font_height) / 2, CaptionTextWidth(dc) + 50,
                        skin::kCaptionHeight},
                   0);
  ReleaseDC(dc);
  return 0;
}

LRESULT CBaseDialog::OnSetCursor(WPARAM, LPARAM lp) {
  int cursor = IDC_ARROW;
  // The low word is a signed hit code: HTERROR is -2, and without the cast it would read as 65534.
  switch (static_cast<short>(LOWORD(lp))) {
    case HTLEFT:
    case HTRIGHT:
      cursor = IDC_SIZEWE;
      break;
    case HTTOP:
    case HTBOTTOM:
      cursor = IDC_SIZENS;
      break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      cursor = IDC_SIZENWSE;
      break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      cursor = IDC_SIZENESW;
      break;
    default:
      break;
  }
  SetCursor(LoadCursor(cursor));
  return FALSE;
}

LRESULT CBaseDialog::OnNcLButtonDown(WPARAM wp, LPARAM lp) {
  const int hit = static_cast<int>(wp);
  switch (hit) {
    case HTSYSMENU:
      // With the system menu disabled the press is swallowed, so the default handling cannot open
      // the menu.
      return m_bSysMenuEnabled ? Default() : 0;
    case HTCAPTION:
      return Default();
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
      // The command waits for the release. Capture brings that release to OnLButtonUp even when
      // the pointer has left the window, and returning 0 keeps the default button handling out.
      m_nPressedHit = hit;
      SetHotButton(hit, lorvane::ui::kButtonPressed);
      SetCapture();
      return 0;
    default:
      if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        // The size command carries the edge in its low bits, counted from 1: HTLEFT is 10 and
        // gives 1, HTBOTTOMRIGHT is 17 and gives 8.
        SendMessage(WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - 9),
                    MAKELPARAM(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
      }
      return 0;
  }
}

LRESULT CBaseDialog::OnNcLButtonDblClk(WPARAM wp, LPARAM) {
  if (!(static_cast<int>(wp) == HTSYSMENU && !m_bSysMenuEnabled))
    Default();
  // The default action may have closed the dialog, so the handle is tested before use. If it
  // maximised the window instead, the size is corrected to the work area.
  if (m_hWnd != nullptr && IsZoomed())
    FitToWorkArea();
  return 0;
}

LRESULT CBaseDialog::OnNcMouseMove(WPARAM wp, LPARAM) {
  SetHotButton(static_cast<int>(wp), lorvane::ui::kButtonHot);
  TRACKMOUSEEVENT tme;
  // A tracking request ends with the one leave message it delivers, so it is renewed on each move.
  // Without that message a button would stay highlighted after the pointer has gone.
  tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
  tme.hwndTrack = m_hWnd;
  tme.dwHoverTime = 10;
  TrackMouseEvent(&tme);
  return Default();
}

LRESULT CBaseDialog::OnNcMouseLeave(WPARAM, LPARAM) {
  if (m_nHotHit != 0)
    SetHotButton(0, 0);
  return 0;
}

// Matters while a caption button is held: sliding off it removes the pressed look, and sliding
// back restores it.
LRESULT CBaseDialog::OnMouseMove(WPARAM, LPARAM lp) {
  if (m_nPressedHit == 0)
    return Default();
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // Captured mouse messages come in client coordinates, but the hit test expects screen
  // coordinates.
  ClientToScreen(&pt);
  const int hit = static_cast<int>(SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
  if (hit == m_nPressedHit) {
    SetHotButton(hit, lorvane::ui::kButtonPressed);
  } else {
    SetHotButton(0, 0);
  }
  return 0;
}

LRESULT CBaseDialog::OnLButtonUp(WPARAM, LPARAM lp) {
  // Copied first, because ReleaseCapture triggers OnCaptureChanged, which sets the member to 0.
  const int pressed = m_nPressedHit;
  if (GetCapture() == m_hWnd)
    ReleaseCapture();
  m_nPressedHit = 0;
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(&pt);
  const int hit = static_cast<int>(SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
  SetHotButton(hit, lorvane::ui::kButtonHot);
  if (hit == HTCLIENT)
    return Default();
  CCaptionButton* button = ButtonFromHitCode(hit);
  // Acts only when the release falls on the button that was pressed and that button is enabled. If
  // the capture was lost in between, pressed is 0 and nothing happens.
  if (hit != pressed || button == nullptr || button->GetState() != lorvane::ui::kButtonNormal) {
    return 0;
  }
  switch (hit) {
    case HTMINBUTTON:
      SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case HTCLOSE:
      SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case HTMAXBUTTON:
      // Maximise and restore share this hit code; the window's present state decides which command
      // is sent.
      if (IsZoomed()) {
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        if (m_hWnd != nullptr)
          FitToWorkArea();
      }
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CBaseDialog::OnCaptureChanged(WPARAM, LPARAM) {
  // Another window taking the capture cancels the press, so a later release does not fire the
  // button.
  m_nPressedHit = 0;
  return Default();
}

LRESULT CBaseDialog::OnSize(WPARAM, LPARAM) {
  const LRESULT r = Default();
  if (m_hWnd != nullptr)
    Invalidate(true);
  return r;
}

void CBaseDialog::FitToWorkArea() {
  if (DesktopMaximizesWindows())
    return;  // the desktop fitted the maximised window to its output itself
  HMONITOR monitor = MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  if (monitor == nullptr || !GetMonitorInfo(monitor, &info))
    return;
  const RECT target = lorvane::ui::FitToWorkArea(info.rcMonitor, info.rcWork);
  MoveWindow(target, true);
}

LRESULT CBaseDialog::OnEraseBkgnd(WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  RECT client{};
  GetClientRect(&client);
  const RECT panel = lorvane::ui::FramePanelRect(client.Width(), client.Height());
  FillSolidRect(dc, &panel, skin::kPanel);
  if (HWND marker = GetDlgItem(skin::kSeparatorId)) {
    win::ShowWindow(marker, SW_HIDE);
    RECT r{};
    win::GetWindowRect(marker, &r);
    // The marker's rectangle comes in screen coordinates and is needed in those of the client
    // area. Only its top is used; the line's length comes from the client width.
    MapWindowRect(nullptr, m_hWnd, &r);
    const int x0 = skin::kSideMargin + 7;
    const int x1 = client.Width() - skin::kSideMargin - 7;
    // Two rows make the line: with the marker's top at 100, black fills row 100 and the caption
    // line colour row 101.
    Row(dc, x0, x1, r.top, skin::kBlack);
    Row(dc, x0, x1, r.top + 1, skin::kCaptionLine);
  }
  // Tells the system that the background is done, so it does not erase it again.
  return TRUE;
}

LRESULT CBaseDialog::OnCtlColorEdit(WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  SetTextColor(dc, skin::kText);
  // The text background and the returned brush share one colour; otherwise each text would stand
  // in a box of another shade. The brush stays the dialog's and must not be deleted by the
  // receiver.
  SetBkColor(dc, skin::kEditBack);
  return reinterpret_cast<LRESULT>(m_editBrush);
}

LRESULT CBaseDialog::OnCtlColorStatic(WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  SetTextColor(dc, skin::kText);
  SetBkColor(dc, skin::kPanel);
  // Replaces the font in the control's DC, so static texts appear in the dialog font.
  SelectObject(dc, m_dialogFont);
  return reinterpret_cast<LRESULT>(m_dialogBrush);
}

// Only the background is given here; text colours stay as the control set them.
LRESULT CBaseDialog::OnCtlColorOther(WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(m_dialogBrush);
}
