/*
 * Shows a message by looking up its texts by number, fitting the dialog to them and running it
 * modally. ShowMessage stores its arguments before DoModal, because OnInitDialog and OnPaint read
 * them from the members while the dialog is up. OnInitDialog measures the message, hands the
 * extent to LayoutMsgDlg and applies the resulting rectangles to the window and its controls.
 */
#include "ui/msg_dlg.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "res/strings/string_table.h"
#include "ui/msg_dlg_layout.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

namespace {
constexpr UINT kTemplate = 205;
constexpr int kTextControl = 1100;
constexpr int kOkButton = 1;

std::string TextOf(int id) {
  // An unknown id yields an empty string, so the dialog still opens, with a blank caption or text.
  const auto text = lorvane::res::find_string(id);
  return text ? std::string(*text) : std::string();
}
}  // namespace

CMsgDlg::CMsgDlg(HWND parent) : CBaseDialog(kTemplate, parent), owner_(parent) {
  m_bCloseEnabled = false;
}

CMsgDlg::~CMsgDlg() {
  // Called here because m_btnOK and m_strMessage are already gone when the base destructor runs.
  DestroyDetached();
}

const MessageMap* CMsgDlg::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CMsgDlg>(CBaseDialog::GetMessageMap())
                                    .OnCommand(kOkButton, &CMsgDlg::OnOkButton)
                                    .On(WM_PAINT, &CMsgDlg::OnPaint)
                                    .Build();
  return &map;
}

void CMsgDlg::ShowMessage(int message_id, int caption_id, int icon_kind) {
  m_nMessageId = message_id;
  m_nCaptionId = caption_id;
  m_nIconKind = icon_kind;
  DoModal();
}

BOOL CMsgDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();

  m_btnOK.SubclassDlgItem(kOkButton, m_hWnd);
  m_btnOK.LoadBitmaps(skin::kPushNormal, skin::kPushPressed, skin::kPushHot, skin::kPushDisabled);
  m_btnOK.SizeToBitmap();
  m_btnOK.m_nDrawMode = 2;

  SetCaptionText(TextOf(m_nCaptionId));
  m_strMessage = TextOf(m_nMessageId);
  SetDlgItemText(m_hWnd, kTextControl, m_strMessage);

  // The extent is taken in the owner's context with the context's own font, as the text
  // box was always sized; the box comes out a little roomier than the text it holds.
  const HWND text = GetDlgItem(kTextControl);
  RECT text_rect{};
  win::GetWindowRect(text, &text_rect);
  // GetWindowRect answers in screen coordinates, while the layout and the later move of this child
  // window need client coordinates.
  MapWindowRect(nullptr, m_hWnd, &text_rect);
  HWND owner = GetParent();
  if (owner == nullptr)
    owner = m_hWnd;
  // Stays zero when no context is available; the layout then gives a text box 0 wide and 34 high.
  SIZE extent{};
  if (HDC dc = win::GetDC(owner)) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextExtentPoint32(dc, m_strMessage, &extent);
    SelectObject(dc, old);
    win::ReleaseDC(owner, dc);
  }

  const lorvane::ui::MsgDlgLayout layout =
      lorvane::ui::LayoutMsgDlg(text_rect, extent, m_nIconKind);
  win::MoveWindow(text, layout.text.left, layout.text.top, layout.text.Width(),
                  layout.text.Height(), true);
  // Sets the size; the position is provisional when there is a button, since CenterWindow moves
  // the dialog afterwards. It has to follow the resize, as centring depends on the final size.
  MoveWindow(0, 0, layout.window.cx, layout.window.cy, true);

  const HWND ok = GetDlgItem(kOkButton);
  if (!layout.has_button) {
    win::ShowWindow(ok, SW_HIDE);
    // FALSE keeps the system from setting the default focus, as the button is hidden. The dialog
    // stays at (0, 0).
    return FALSE;
  }
  win::EnableWindow(ok, true);
  win::ShowWindow(ok, SW_SHOW);
  win::MoveWindow(ok, layout.button.left, layout.button.top, layout.button.Width(),
                  layout.button.Height(), true);
  UpdateWindow();
  CenterWindow(GetParent());
  return TRUE;
}

void CMsgDlg::OnOkButton() {
  // A command that ConsumeClick does not confirm leaves the dialog open.
  if (!m_btnOK.ConsumeClick())
    return;
  OnOK();
}

LRESULT CMsgDlg::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when no icon is drawn: they validate the window, and without
  // them WM_PAINT would keep coming.
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc != nullptr && (m_nIconKind == 100 || m_nIconKind == 101)) {
    DrawIcon(dc, 30, 20, LoadIcon(m_nIconKind == 100 ? IDI_ERROR : IDI_INFORMATION));
  }
  EndPaint(m_hWnd, &ps);
  return 0;
}
