/*
 * Runs the main window: it creates the device panel, settings window and status bar, lays them out
 * on resizing and paints its own frame. OnCreate builds the children, then OnInitDialog sets
 * caption and icons and moves the window to its starting place, after which size messages drive
 * LayoutChildren. LayoutChildren and PaintFrame both take their rectangles from LayoutMainWindow,
 * so the painted margins match the gaps around the children. Status, selection and list messages
 * are passed on to other methods of the dialog.
 */
#include "program/dodudir_dlg.h"

#include <cstdlib>

#include "app/device_messages.h"
#include "app/text_utils.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "program/main_window_children.h"
#include "program/ui_trace.h"
#include "settings/windows/settings_window_messages.h"
#include "ui/fonts.h"
#include "ui/frame_geometry.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

namespace {

constexpr int kCaptionTextId = 100;  // "Lorvane ver1.0.1"
constexpr int kCaptionIconBitmap = 207;
constexpr int kCornerBitmap = 131;
constexpr int kAppIcon = 128;
constexpr WPARAM kIconSmall = 0;
constexpr WPARAM kIconBig = 1;
constexpr int kCaptionTextLeft = 24;
constexpr int kCaptionIconLeft = 4;
constexpr int kCaptionIconTop = 5;
constexpr int kCornerInset = 20;  // the corner picture's place from the right and bottom edges

// Empty or inverted rectangles are skipped, because the strips that PaintFrame computes can shrink
// to nothing when a child reaches the inner edge.
void Fill(HDC dc, int l, int t, int r, int b, COLORREF color) {
  if (r <= l || b <= t)
    return;
  const RECT rect{l, t, r, b};
  FillSolidRect(dc, &rect, color);
}

}  // namespace

CDODudirDlg::CDODudirDlg(HWND parent)
    : CBaseDialog(kTemplate, parent), m_children(std::make_unique<Children>()) {
  // Loaded before the window exists, so the first frame paint already has them. PaintFrame skips a
  // bitmap that is null.
  m_captionIcon = LoadBitmap(kCaptionIconBitmap);
  m_cornerBitmap = LoadBitmap(kCornerBitmap);
  m_hIcon = LoadIcon(kAppIcon);
}

CDODudirDlg::~CDODudirDlg() {
  // The window must go first: the status bar uses m_font and the frame painting uses both bitmaps,
  // so deleting them earlier would leave a live window with dead handles.
  DestroyDetached();
  DeleteObject(m_font);
  DeleteObject(m_captionIcon);
  DeleteObject(m_cornerBitmap);
}

const MessageMap* CDODudirDlg::GetMessageMap() const {
  // Built once on the first call and shared by all instances. The base map is passed as the
  // parent, but an entry here takes the message first, which is why OnSize calls
  // CBaseDialog::OnSize itself.
  static const MessageMap map = MessageMapOf<CDODudirDlg>(CBaseDialog::GetMessageMap())
                                    .On(WM_CREATE, &CDODudirDlg::OnCreate)
                                    .On(WM_SIZE, &CDODudirDlg::OnSize)
                                    .On(WM_GETMINMAXINFO, &CDODudirDlg::OnGetMinMaxInfo)
                                    .On(WM_NCPAINT, &CDODudirDlg::OnNcPaint)
                                    .On(WM_PAINT, &CDODudirDlg::OnPaint)
                                    .On(WM_ERASEBKGND, &CDODudirDlg::OnEraseBkgnd)
                                    .On(WM_QUERYDRAGICON, &CDODudirDlg::OnQueryDragIcon)
                                    .On(WM_CLOSE, &CDODudirDlg::OnClose)
                                    .On(WM_UPDATE_STATUS, &CDODudirDlg::OnUpdateStatus)
                                    .On(WM_SELECTED_DEVICE, &CDODudirDlg::OnSelectedDevice)
                                    .On(WM_LIST_COMMAND, &CDODudirDlg::OnListCommand)
                                    .On(WM_CLEAR_SELECTION, &CDODudirDlg::OnClearSelection)
                                    .On(WM_HOTKEY, &CDODudirDlg::OnHotKey)
                                    .Build();
  return &map;
}

BOOL CDODudirDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SetResizable(true).SetMinMaxButtons(true).SetSysMenuEnabled(true);
  const std::string caption = LoadTextById(kCaptionTextId);
  SetCaptionText(caption);
  SetWindowText(caption);  // the desktop's task list and window manager show it
  SendMessage(WM_SETICON, kIconBig, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, kIconSmall, reinterpret_cast<LPARAM>(m_hIcon));
  // The template's size was never the user's: the pane's width follows the window from its
  // starting size on.
  m_paneWidth = lorvane::program::StatusPaneWidth();
  // Stays after the m_paneWidth reset, since the move brings a WM_SIZE whose layout feeds the new
  // width into m_paneWidth.
  MoveWindow(InitialWindowRect(), true);
  return TRUE;
}

// 170,170 in 1000 x 670, moved into the work area of the screen there when it would reach
// past it (a small laptop screen, a scaled one).
RECT CDODudirDlg::InitialWindowRect() const {
  const RECT wanted{lorvane::program::kMainWindowLeft, lorvane::program::kMainWindowTop,
                    lorvane::program::kMainWindowLeft + lorvane::program::kMainWindowWidth,
                    lorvane::program::kMainWindowTop + lorvane::program::kMainWindowHeight};
  const HMONITOR monitor =
      MonitorFromPoint(POINT{wanted.left, wanted.top}, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  // Without monitor data the wanted rectangle is used as it is, from 170,170 to 1170,840.
  if (monitor == nullptr || !GetMonitorInfo(monitor, &info))
    return wanted;
  return lorvane::program::PlaceInWorkArea(wanted, info.rcWork,
                                           lorvane::program::kMainWindowMinWidth,
                                           lorvane::program::kMainWindowMinHeight);
}

LRESULT CDODudirDlg::OnCreate(WPARAM, LPARAM) {
  // The replaced procedure handles creation before any child is made. Returning -1 from WM_CREATE
  // cancels the window, here and in the status bar failures below.
  if (Default() == -1)
    return -1;
  // Created before the status bar that is given it below. This object owns the font and deletes it
  // in the destructor.
  m_font = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
  CreateDevicePanel();
  CreateSettingsWindow();

  m_statusBar.SetNoSizeGrip(true);
  if (!m_statusBar.Create(m_hWnd, WS_CHILD | WS_VISIBLE, kStatusBarId))
    return -1;
  const UINT indicators[] = {kStatusPaneId};
  if (!m_statusBar.SetIndicators(indicators, 1))
    return -1;
  // Pane 0 exists only once SetIndicators has run. The width given here is a starting value that
  // LayoutChildren replaces on the first layout.
  m_statusBar.SetPaneInfo(0, kStatusPaneId,
                          CColorStatusBar::kPaneOwnerDraw | CColorStatusBar::kPaneNoBorders,
                          lorvane::program::kStatusPaneWidth);
  m_statusBar.SetBackgroundColor(skin::kStatusBack);
  m_statusBar.SetMinHeight(lorvane::program::kStatusBarMinHeight);
  m_statusBar.SetFont(m_font);
  // The status shows from the start: with no camera yet, the hint to check the network.
  OnUpdateStatus(STATUS_TOTAL, 0);
  return 0;
}

bool CDODudirDlg::ChildrenExist() const {
  return GetDevicePanelWindow() != nullptr && GetSettingsWindow() != nullptr;
}

LRESULT CDODudirDlg::OnSize(WPARAM wp, LPARAM lp) {
  CBaseDialog::OnSize(wp, lp);
  // Size messages also arrive while the window is being created, before the children exist, and a
  // minimised window has no client area worth dividing.
  if (wp == SIZE_MINIMIZED || !ChildrenExist() || m_statusBar.m_hWnd == nullptr)
    return 0;
  // FitToWorkArea can resize the window and so re-enter this method while it is still zoomed. The
  // flag stops a second fit; the nested call only lays out the children, and the outer call then
  // does so again at the final size.
  if (IsZoomed() && !m_bFitting) {
    // The default maximised size is the whole monitor; the window keeps the task bar free.
    m_bFitting = true;
    FitToWorkArea();
    m_bFitting = false;
  }
  LayoutChildren(wp);
  return 0;
}

void CDODudirDlg::LayoutChildren(WPARAM size_type) {
  // Sizes are read afresh instead of being taken from the message, because fitting to the work
  // area may have changed them since it was sent.
  RECT client{};
  GetClientRect(&client);
  RECT window{};
  GetWindowRect(&window);
  const auto layout =
      lorvane::program::LayoutMainWindow(client.Width(), client.Height(), window.Width());
  win::MoveWindow(GetDevicePanelWindow(), layout.panel.left, layout.panel.top, layout.panel.Width(),
                  layout.panel.Height(), true);
  const HWND settings = GetSettingsWindow();
  win::MoveWindow(settings, layout.settings.left, layout.settings.top, layout.settings.Width(),
                  layout.settings.Height(), true);
  win::RedrawWindow(settings, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

  m_statusBar.MoveWindow(layout.status_bar, true);
  m_statusBar.Invalidate();
  // Read after the bar has moved, as the pane width below is worked out from the bar's new client
  // width.
  m_statusBar.GetClientRect(&m_statusBarClient);
  // A size message caused by fitting may not carry SIZE_MAXIMIZED although the window is still
  // zoomed, so either sign counts.
  const bool maximized = size_type == SIZE_MAXIMIZED || IsZoomed();
  const int pane = m_paneWidth.OnSize(client.Width(), maximized, m_statusBarClient.Width());
  m_statusBar.SetPaneInfo(0, kStatusPaneId,
                          CColorStatusBar::kPaneOwnerDraw | CColorStatusBar::kPaneNoBorders, pane);

  // RDW_FRAME is needed because the margins between the children are painted by OnNcPaint, not by
  // OnPaint.
  RedrawWindow(nullptr, RDW_FRAME | RDW_INVALIDATE);
  UpdateWindow();
}

LRESULT CDODudirDlg::OnGetMinMaxInfo(WPARAM, LPARAM lp) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lp);
  // Only the minimum is changed; the other limits keep the values they arrived with.
  info->ptMinTrackSize =
      POINT{lorvane::program::kMainWindowMinWidth, lorvane::program::kMainWindowMinHeight};
  return 0;
}

LRESULT CDODudirDlg::OnNcPaint(WPARAM, LPARAM) {
  // A window DC has its origin at the window's outer corner, so PaintFrame needs only width and
  // height and can reach both frame and client pixels. It has to be released before returning.
  HDC dc = GetWindowDC();
  if (dc == nullptr)
    return 0;
  RECT window{};
  GetWindowRect(&window);
  PaintFrame(dc, window.Width(), window.Height());
  ReleaseDC(dc);
  return 0;
}

// The whole frame in window coordinates: the skinned frame's caption and border, the edge of
// the inner area, the margins of the client area that no child covers, the corner picture and
// the caption's icon and text.
void CDODudirDlg::PaintFrame(HDC dc, int w, int h) {
  // Goes first, since the fills, edge and pictures below are drawn on top of it.
  PaintFrameChrome(dc, w, h);
  // The frame also owns the client pixels between the children and the border; painting them
  // here keeps earlier frames from showing through after a resize.
  const RECT inner = lorvane::ui::FrameRingRect(w, h, lorvane::ui::kFrameBorderRings);
  const RECT client_in_window = lorvane::ui::FrameClientFromWindow(RECT{0, 0, w, h});
  RECT c{};
  GetClientRect(&c);
  const auto layout = lorvane::program::LayoutMainWindow(c.Width(), c.Height(), w);
  // Layout rectangles are in client coordinates while dc uses window ones, so top and left are
  // added to convert. If the client area began at 4,30, a panel top of 2 would be painted at 32.
  const int top = client_in_window.top;
  const int left = client_in_window.left;
  const int children_bottom = top + layout.panel.bottom;
  // Three strips in the panel colour: above the children, left of the device panel and right of
  // the settings window. They overlap at the corners, which is harmless as the colour is the same.
  Fill(dc, inner.left, inner.top, inner.right, top + layout.panel.top, skin::kPanel);
  Fill(dc, inner.left, inner.top, left + layout.panel.left, children_bottom, skin::kPanel);
  Fill(dc, left + layout.settings.right, inner.top, inner.right, children_bottom, skin::kPanel);
  // The status bar's strip, where the bar leaves it, in the bar's colour.
  Fill(dc, inner.left, children_bottom, inner.right, inner.bottom, skin::kStatusBack);
  // Drawn after the fills, which start at the same inner rectangle and would otherwise cover the
  // edge.
  PaintPanelEdge(dc, inner);
  if (m_cornerBitmap != nullptr)
    DrawBitmap(dc, w - kCornerInset, h - kCornerInset, m_cornerBitmap);

  if (m_captionIcon != nullptr)
    DrawBitmap(dc, kCaptionIconLeft, kCaptionIconTop, m_captionIcon);
  // The box is 50 pixels wider than the measured text: a caption 120 wide gets a box from 24 to
  // 194.
  PaintCaptionText(
      dc,
      RECT{kCaptionTextLeft, 0, kCaptionTextLeft + CaptionTextWidth(dc) + 50, skin::kCaptionHeight},
      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CDODudirDlg::OnPaint(WPARAM, LPARAM) {
  // Unless minimised, the client area needs no drawing here, as the children and PaintFrame cover
  // it; the replaced procedure completes the paint cycle.
  if (!IsIconic())
    return Default();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc != nullptr) {
    RECT client{};
    GetClientRect(&client);
    const int size = GetSystemMetrics(SM_CXICON);
    // Adding 1 rounds an odd gap up: a client width of 37 and an icon of 32 give (37 - 32 + 1) / 2
    // = 3 instead of 2.
    DrawIcon(dc, (client.Width() - size + 1) / 2, (client.Height() - size + 1) / 2, m_hIcon);
  }
  // Called even when no DC was obtained, so each BeginPaint is paired with an EndPaint.
  EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT CDODudirDlg::OnEraseBkgnd(WPARAM, LPARAM) {
  // Reports the background as erased without drawing, which avoids a flash before the frame fills
  // the margins.
  return TRUE;
}

LRESULT CDODudirDlg::OnQueryDragIcon(WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(m_hIcon);
}

LRESULT CDODudirDlg::OnClose(WPARAM, LPARAM) {
  // Ends the modal loop with IDCANCEL, so DoModal returns to its caller; the default close
  // handling is not run.
  EndDialog(IDCANCEL);
  return 0;
}

// OnCreate also calls this directly, so pane 0 must exist by then. The same text goes to the
// status bar and the trace.
LRESULT CDODudirDlg::OnUpdateStatus(WPARAM wp, LPARAM) {
  const std::string text = PanelStatusText(static_cast<int>(wp));
  m_statusBar.SetPaneText(0, text);
  lorvane::program::TraceStatusText(text);
  return 0;
}

LRESULT CDODudirDlg::OnSelectedDevice(WPARAM wp, LPARAM lp) {
  ShowSelectedDevice(wp, lp);
  return 0;
}

LRESULT CDODudirDlg::OnListCommand(WPARAM wp, LPARAM) {
  RunListCommand(static_cast<UINT>(wp));
  return 0;
}

LRESULT CDODudirDlg::OnClearSelection(WPARAM, LPARAM) {
  ClearListSelection();
  return 0;
}

LRESULT CDODudirDlg::OnHotKey(WPARAM, LPARAM lp) {
  // The key is recognised by lParam alone. Both branches run the same commands as WM_LIST_COMMAND,
  // and other values are ignored.
  if (lp == HOTKEY_SELECT_ALL)
    RunListCommand(ID_SELECT_ALL);
  else if (lp == HOTKEY_COPY)
    RunListCommand(ID_COPY_ROWS);
  return 0;
}
