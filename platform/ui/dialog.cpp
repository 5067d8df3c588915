#include "platform/ui/dialog.h"

#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/detail/nested_loop.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window_create.h"
#include "res/dialogs/dialog_templates.h"

namespace win::detail {

// Owns the font, which the dialog's Core and its controls use by handle; it must live as long as
// they do.
struct DialogState : NativeState {
  ~DialogState() override { DeleteObject(font); }
  HFONT font = nullptr;
  DialogBaseUnits units;
};

namespace {

DialogState* DialogOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<DialogState*>(c->native.get()) : nullptr;
}

HFONT MakeDialogFont(const lorvane::res::DialogTemplate& t) {
  LOGFONT lf{};
  const int dpi = GetDeviceCaps(nullptr, LOGPIXELSY);
  // A negative height asks for character height, not cell height: 8 points at 96 DPI give -11.
  lf.lfHeight = -MulDiv(t.font_points > 0 ? t.font_points : 8, dpi, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  const char* face =
      (t.font_face != nullptr && *t.font_face != '\0') ? t.font_face : DefaultGuiFace();
  // The last byte stays zero from the initialisation, so a long face name is cut but still
  // terminated.
  std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
  return CreateFontIndirect(&lf);
}

// The platform's standard dialog font has the base units the templates were laid out with
// (6 × 13 at 96 DPI), whatever face the desktop substitutes; a named face is measured.
DialogBaseUnits UnitsOf(const lorvane::res::DialogTemplate& t, HFONT font) {
  const bool standard = t.font_face == nullptr || *t.font_face == '\0';
  if (standard && (t.font_points == 8 || t.font_points == 0)) {
    return DialogBaseUnits{MulDiv(6, GetDeviceCaps(nullptr, LOGPIXELSX), 96),
                           MulDiv(13, GetDeviceCaps(nullptr, LOGPIXELSY), 96)};
  }
  const SIZE alphabet = AlphabetExtent(*font);
  return BaseUnitsFromMetrics(alphabet.cx, alphabet.cy);
}

}  // namespace

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      // The dialog asks itself for the brush, so its own WM_CTLCOLORDLG handler can choose the
      // background.
      HBRUSH brush = reinterpret_cast<HBRUSH>(
          SendMessage(hwnd, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(hwnd)));
      if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, brush);
      return 1;
    }
    case WM_CLOSE:
      // Closing becomes a Cancel command, so OnCancel or the case below decides whether the dialog
      // ends.
      SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_COMMAND:
      if (lp == 0 || HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
          // A dialog without an object of its own ends with the button's id.
          if (c->object == nullptr)
            EndDialog(hwnd, LOWORD(wp));
        }
      }
      return 0;
    case WM_GETDLGCODE:
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace win::detail

namespace win {

using namespace detail;

const MessageMap* Dialog::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<Dialog>(Window::GetMessageMap())
                                    .On(WM_INITDIALOG, &Dialog::OnInitDialogMessage)
                                    .OnCommand(IDOK, &Dialog::OnOkCommand)
                                    .OnCommand(IDCANCEL, &Dialog::OnCancelCommand)
                                    .Build();
  return &map;
}

// A non-zero answer lets CreateDialogFromTemplate focus the first tab stop; zero keeps a focus
// that OnInitDialog has set.
LRESULT Dialog::OnInitDialogMessage(WPARAM, LPARAM) {
  return OnInitDialog();
}

bool Dialog::Create(UINT template_id, HWND parent) {
  template_id_ = template_id;
  parent_ = parent;
  return CreateDialogFromTemplate(static_cast<int>(template_id), parent, this) != nullptr;
}

LRESULT Dialog::DoModal() {
  const HWND owner = parent_ != nullptr ? GetAncestorTop(parent_) : GetActiveWindow();
  // Only an owner found enabled is disabled and later enabled again, so a nested dialog does not
  // release an owner that an outer one has disabled.
  const bool disable_owner = owner != nullptr && win::IsWindowEnabled(owner);
  if (disable_owner)
    win::EnableWindow(owner, false);
  HWND h = CreateDialogFromTemplate(static_cast<int>(template_id_), owner, this);
  const LRESULT result = h != nullptr ? RunModalLoop(h) : -1;
  if (disable_owner && IsWindow(owner))
    win::EnableWindow(owner, true);
  if (owner != nullptr && IsWindow(owner))
    SetForegroundWindow(owner);
  return result;
}

bool Dialog::PreTranslateMessage(MSG* msg) {
  return IsDialogMessage(m_hWnd, msg);
}

bool IsDialogMessage(HWND dialog, MSG* msg) {
  if (msg->message != WM_KEYDOWN || !IsWindow(dialog))
    return false;
  if (msg->wParam != VK_ESCAPE && msg->wParam != VK_RETURN)
    return false;
  if (GetWindowLong(dialog, GWL_STYLE) & WS_CHILD)
    return false;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
    return false;
  const LRESULT code =
      SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  if (code & DLGC_WANTALLKEYS)
    return false;
  if (msg->wParam == VK_ESCAPE) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return true;
  }
  HWND button = nullptr;
  // Other button types, such as check boxes, fail the type test, so Enter on them goes to IDOK.
  if ((code & DLGC_BUTTON) && msg->hwnd != dialog) {
    const DWORD type = static_cast<DWORD>(GetWindowLong(msg->hwnd, GWL_STYLE)) & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
      button = msg->hwnd;
    }
  }
  if (button == nullptr)
    button = GetDlgItem(dialog, IDOK);
  // A disabled button still uses up the key, but no command is sent.
  if (button != nullptr && !IsWindowEnabled(button))
    return true;
  // Without an IDOK control the command still goes out, with a null control handle.
  const int id = button != nullptr ? GetDlgCtrlID(button) : IDOK;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return true;
}

bool Dialog::EndDialog(LRESULT result) {
  return win::EndDialog(m_hWnd, result);
}

HWND CreateDialogFromTemplate(int id, HWND parent, Window* attach, LPARAM init_param) {
  const lorvane::res::DialogTemplate* t = lorvane::res::find_dialog(id);
  if (t == nullptr)
    return nullptr;
  HFONT font = MakeDialogFont(*t);
  const DialogBaseUnits units = UnitsOf(*t, font);
  DWORD style = t->style;
  // A child template without a parent becomes a top-level window.
  const bool child = (style & WS_CHILD) != 0 && parent != nullptr;
  if (!child)
    style &= ~WS_CHILD;
  // The template gives the client area, so the frame is added to it. With base units 6 × 13, 200 ×
  // 80 units at the origin make 300 × 130 pixels, and a plain caption frame brings the window to
  // 306 × 159.
  const RECT client = DialogUnitsToPixels(RECT{t->x, t->y, t->x + t->cx, t->y + t->cy}, units);
  const FrameInsets f = StandardFrameInsets(style, t->ex_style);
  int w = client.Width() + f.left + f.right;
  int h = client.Height() + f.top + f.bottom;
  int x = client.left;
  int y = client.top;
  // A top-level dialog needs screen coordinates, while a child's are already relative to its
  // parent.
  if (!child && parent != nullptr) {
    POINT o{x, y};
    ClientToScreen(parent, &o);
    x = o.x;
    y = o.y;
  }
  HWND dlg = CreateWindowImpl(t->ex_style, "#32770", t->caption, style & ~WS_VISIBLE, x, y, w, h,
                              parent, 0, nullptr, attach);
  if (dlg == nullptr) {
    // No state owns the font yet, so it has to be freed here.
    DeleteObject(font);
    return nullptr;
  }
  if (Core* c = FindLive(dlg)) {
    auto state = std::make_unique<DialogState>();
    state->font = font;
    state->units = units;
    c->native = std::move(state);
    c->font = font;
  }
  HWND first_tab = nullptr;
  for (const auto& item : t->items) {
    const RECT r =
        DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, units);
    HWND ctl =
        CreateWindowEx(item.ex_style, item.class_name, item.text, item.style | WS_CHILD, r.left,
                       r.top, r.Width(), r.Height(), dlg, static_cast<UINT_PTR>(item.id));
    // A control that cannot be created is skipped and the rest of the dialog is still built.
    if (ctl == nullptr)
      continue;
    SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    if (first_tab == nullptr && (item.style & WS_TABSTOP) && !(item.style & WS_DISABLED)) {
      first_tab = ctl;
    }
  }
  // Handlers that ran while the controls were created may have destroyed the dialog; the same
  // holds after WM_INITDIALOG.
  if (!IsWindow(dlg))
    return nullptr;
  const LRESULT focus =
      SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first_tab), init_param);
  if (!IsWindow(dlg))
    return nullptr;
  if ((t->style & WS_VISIBLE) && !IsWindowVisible(dlg))
    ShowWindow(dlg, SW_SHOW);
  if (focus != 0 && first_tab != nullptr && IsWindow(first_tab) && IsWindowVisible(dlg)) {
    SetFocus(first_tab);
  }
  return dlg;
}

bool EndDialog(HWND dialog, LRESULT result) {
  Core* c = FindLive(dialog);
  if (c == nullptr)
    return false;
  c->modal_result = result;
  c->modal_ended = true;
  if (c->modal_loop != nullptr) {
    c->modal_loop->Quit();
  } else {
    ShowWindow(dialog, SW_HIDE);
  }
  return true;
}

LRESULT RunModalLoop(HWND dialog) {
  Core* c = FindLive(dialog);
  if (c == nullptr)
    return -1;
  if (!c->modal_ended) {
    ShowWindow(dialog, SW_SHOW);
    c = FindLive(dialog);
    if (c != nullptr && !c->modal_ended) {
      detail::NestedLoop loop;
      c->modal_loop = &loop;
      loop.Run();
      c = FindLive(dialog);
      if (c != nullptr)
        c->modal_loop = nullptr;
    }
  }
  const LRESULT result = c != nullptr ? c->modal_result : -1;
  DestroyWindow(dialog);
  return result;
}

DialogBaseUnits GetDialogBaseUnits(HWND dialog) {
  DialogState* s = DialogOf(dialog);
  return s != nullptr ? s->units : DialogBaseUnits{};
}

// Returns false and leaves rect unchanged when the window has no dialog state.
bool MapDialogRect(HWND dialog, RECT* rect) {
  DialogState* s = DialogOf(dialog);
  if (s == nullptr || rect == nullptr)
    return false;
  *rect = DialogUnitsToPixels(*rect, s->units);
  return true;
}

}  // namespace win
