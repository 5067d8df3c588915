// Built-in EDIT window: a QLineEdit fills the client area. Input reaches the window's
// procedure first; what arrives at this class's default handling goes on to the line editor.
// A subclass that paints WM_PAINT itself hides the editor's own picture.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QValidator>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

class LineEditor;

// The typing limit: like the desktop's edit, it stops typing and pasting past the limit but
// lets the program set any text.
class LengthLimit : public QValidator {
 public:
  explicit LengthLimit(QObject* parent) : QValidator(parent) {}
  int limit = 32767;
  State validate(QString& input, int&) const override {
    return input.size() <= limit ? Acceptable : Invalid;
  }
};

struct EditState : NativeState {
  LineEditor* line = nullptr;
  LengthLimit* limit = nullptr;
  bool native_paint = true;
  bool setting_text = false;
};

EditState* EditOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<EditState*>(c->native.get()) : nullptr;
}

class LineEditor : public QLineEdit {
 public:
  LineEditor(HWND hwnd, QWidget* parent) : QLineEdit(parent), hwnd_(hwnd) {
    setProperty("lorvane_hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
    setFrame(false);
    setMouseTracking(true);
    static QStyle* fusion = QStyleFactory::create("Fusion");
    if (fusion != nullptr)
      setStyle(fusion);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    EditState* s = EditOf(hwnd_);
    if (s != nullptr && s->native_paint)
      QLineEdit::paintEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (Route(e, MouseKind::kPress))
      QLineEdit::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (Route(e, MouseKind::kRelease))
      QLineEdit::mouseReleaseEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (Route(e, MouseKind::kDoubleClick))
      QLineEdit::mouseDoubleClickEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (Route(e, MouseKind::kMove))
      QLineEdit::mouseMoveEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (HandleKey(hwnd_, e, true))
      QLineEdit::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (HandleKey(hwnd_, e, false))
      QLineEdit::keyReleaseEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    HandleFocus(hwnd_, true,
                e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    HandleFocus(hwnd_, false,
                e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason);
  }
  void enterEvent(QEnterEvent* e) override {
    QLineEdit::enterEvent(e);
    HandleEnter(hwnd_);
  }
  void leaveEvent(QEvent* e) override {
    QLineEdit::leaveEvent(e);
    HandleLeave(hwnd_);
  }
  void contextMenuEvent(QContextMenuEvent*) override {}

 private:
  bool Route(QMouseEvent* e, MouseKind kind) {
    const int before = NativeDefaultHits();
    HandleMouse(hwnd_, e, kind);
    return NativeDefaultHits() != before;
  }
  HWND hwnd_;
};

void PlaceEditor(Core* c) {
  EditState* s = dynamic_cast<EditState*>(c->native.get());
  if (s == nullptr || s->line == nullptr)
    return;
  const QRect r(c->client.left, c->client.top, c->client.Width(), c->client.Height());
  if (s->line->geometry() != r)
    s->line->setGeometry(r);
}

void ApplyStyle(Core* c) {
  EditState* s = dynamic_cast<EditState*>(c->native.get());
  if (s == nullptr || s->line == nullptr)
    return;
  s->line->setEchoMode((c->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
  s->line->setReadOnly((c->style & ES_READONLY) != 0);
  Qt::Alignment a = Qt::AlignVCenter;
  a |= (c->style & ES_RIGHT)    ? Qt::AlignRight
       : (c->style & ES_CENTER) ? Qt::AlignHCenter
                                : Qt::AlignLeft;
  s->line->setAlignment(a);
}

// Colours from the parent's WM_CTLCOLOREDIT (or WM_CTLCOLORSTATIC while read-only or
// disabled) answer, as the desktop's edit control asks for them before painting.
void ApplyColours(HWND hwnd, HDC dc) {
  Core* c = FindLive(hwnd);
  EditState* s = EditOf(hwnd);
  if (c == nullptr || s == nullptr || s->line == nullptr)
    return;
  const bool enabled = (c->style & WS_DISABLED) == 0;
  const UINT msg = (enabled && !(c->style & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  const HWND parent = GetParent(hwnd);
  HBRUSH brush =
      parent != nullptr
          ? reinterpret_cast<HBRUSH>(SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(hwnd)))
          : nullptr;
  if ((s = EditOf(hwnd)) == nullptr)
    return;
  const COLORREF base = brush != nullptr && !brush->null ? brush->color : GetBkColor(dc);
  QPalette pal = s->line->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Base, ToQColor(base));
    pal.setColor(group, QPalette::Window, ToQColor(base));
    pal.setColor(group, QPalette::Text, ToQColor(GetTextColor(dc)));
    pal.setColor(group, QPalette::Highlight, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
    pal.setColor(group, QPalette::HighlightedText, ToQColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
  }
  pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(base));
  pal.setColor(QPalette::Disabled, QPalette::Window, ToQColor(base));
  pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  if (pal != s->line->palette())
    s->line->setPalette(pal);
  RECT rc{};
  GetClientRect(hwnd, &rc);
  if (brush != nullptr)
    FillRect(dc, &rc, brush);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto state = std::make_unique<EditState>();
      auto* line = new LineEditor(hwnd, static_cast<QWidget*>(c->widget));
      state->line = line;
      state->limit = new LengthLimit(line);
      line->setValidator(state->limit);
      c->native = std::move(state);
      static_cast<QWidget*>(c->widget)->setFocusProxy(line);
      line->setFocusPolicy((c->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
      if (cs != nullptr && cs->lpszName != nullptr)
        line->setText(QString::fromUtf8(cs->lpszName));
      line->setEnabled((c->style & WS_DISABLED) == 0);
      ApplyStyle(c);
      QObject::connect(line, &QLineEdit::textChanged, line, [hwnd] {
        EditState* s = EditOf(hwnd);
        if (s == nullptr)
          return;
        const HWND parent = GetParent(hwnd);
        if (parent != nullptr) {
          SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), EN_CHANGE),
                      reinterpret_cast<LPARAM>(hwnd));
        }
      });
      return TRUE;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: {
      const LRESULT r = msg == WM_SIZE ? 0 : DefWindowProc(hwnd, msg, wp, lp);
      if ((c = FindLive(hwnd)) != nullptr)
        PlaceEditor(c);
      return r;
    }
    case WM_STYLECHANGED:
      ApplyStyle(c);
      return 0;
    case WM_PAINT: {
      PlaceEditor(c);
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc != nullptr) {
        if (c->font != nullptr)
          SelectObject(dc, c->font);
        ApplyColours(hwnd, dc);
      }
      EndPaint(hwnd, &ps);
      if (EditState* s = EditOf(hwnd))
        s->native_paint = true;
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      EditState* s = EditOf(hwnd);
      if (s == nullptr)
        return FALSE;
      const QString text =
          lp != 0 ? QString::fromUtf8(reinterpret_cast<const char*>(lp)) : QString();
      if (s->line->text() != text)
        s->line->setText(text);
      return TRUE;
    }
    case WM_GETTEXT: {
      EditState* s = EditOf(hwnd);
      if (s == nullptr || wp == 0 || lp == 0)
        return 0;
      const std::string t = s->line->text().toStdString();
      const std::size_t n = std::min<std::size_t>(t.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), t.data(), n);
      reinterpret_cast<char*>(lp)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      EditState* s = EditOf(hwnd);
      return s != nullptr ? static_cast<LRESULT>(s->line->text().toStdString().size()) : 0;
    }
    case WM_SETFONT:
      c->font = reinterpret_cast<HFONT>(wp);
      if (EditState* s = EditOf(hwnd); s != nullptr && c->font != nullptr) {
        s->line->setFont(c->font->qfont);
      }
      if (lp != 0)
        InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_ENABLE:
      if (EditState* s = EditOf(hwnd))
        s->line->setEnabled(wp != 0);
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case EM_LIMITTEXT:
      if (EditState* s = EditOf(hwnd))
        s->limit->limit = wp == 0 ? 32767 : static_cast<int>(wp);
      return 0;
    case EM_GETLIMITTEXT: {
      EditState* s = EditOf(hwnd);
      return s != nullptr ? s->limit->limit : 0;
    }
    case EM_SETPASSWORDCHAR:
      c->style = wp != 0 ? (c->style | ES_PASSWORD) : (c->style & ~ES_PASSWORD);
      ApplyStyle(c);
      return 0;
    case EM_SETREADONLY:
      c->style = wp != 0 ? (c->style | ES_READONLY) : (c->style & ~ES_READONLY);
      ApplyStyle(c);
      return TRUE;
    case EM_SETSEL:
      if (EditState* s = EditOf(hwnd)) {
        const int start = static_cast<int>(static_cast<std::intptr_t>(wp));
        const int end = static_cast<int>(lp);
        if (start < 0) {
          s->line->deselect();
        } else {
          const int len = static_cast<int>(s->line->text().size());
          const int e = end < 0 ? len : std::min(end, len);
          s->line->setSelection(start, e - start);
        }
      }
      return 0;
    case EM_GETSEL: {
      EditState* s = EditOf(hwnd);
      if (s == nullptr)
        return 0;
      const int start =
          s->line->hasSelectedText() ? s->line->selectionStart() : s->line->cursorPosition();
      const int end = start + static_cast<int>(s->line->selectedText().size());
      return MAKELRESULT(start, end);
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      if (EditState* s = EditOf(hwnd); s != nullptr && !s->line->hasFocus())
        s->line->setFocus();
      if (HWND parent = GetParent(hwnd)) {
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), EN_SETFOCUS),
                    reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    case WM_KILLFOCUS:
      if (HWND parent = GetParent(hwnd)) {
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), EN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      ++NativeDefaultHits();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// Called before WM_PAINT is sent to an edit: the editor draws only if the default paint runs.
void ResetNativePaint(HWND hwnd) {
  if (EditState* s = EditOf(hwnd))
    s->native_paint = false;
}

}  // namespace win::detail
