// The EDIT window's line editor: a QLineEdit whose input reaches the window's procedure first;
// what arrives at the edit's default handling goes on to the line editor. A subclass that
// paints WM_PAINT itself hides the editor's own picture.
#include "platform/ui/detail/edit_line.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QValidator>
#include <algorithm>

#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/detail/window_widget.h"
#include "win/constants.h"

namespace win::detail {
namespace {

class LineEditor;

// The typing limit: like the desktop's edit, it stops typing and pasting past the limit but
// lets the program set any text.
class LengthLimit : public QValidator {
 public:
  explicit LengthLimit(QObject* parent) : QValidator(parent) {}
  int limit = 32767;
  // Invalid makes QLineEdit refuse the typed or pasted change. With limit 3, "abc" passes and
  // "abcd" does not; size() counts UTF-16 units, not bytes. setMaxLength would also cut text the
  // program sets.
  State validate(QString& input, int&) const override {
    return input.size() <= limit ? Acceptable : Invalid;
  }
};

// Held by Core::native. The pointers do not own: Qt deletes the line with its parent widget, and
// the limit with the line.
struct EditState : NativeState {
  LineEditor* line = nullptr;
  LengthLimit* limit = nullptr;
  bool native_paint = true;
};

// Looks the state up afresh from the handle, so a window that is gone, or whose native state is of
// another kind, gives null.
EditState* EditOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<EditState*>(c->native.get()) : nullptr;
}

bool EditFocusByTab(const QFocusEvent* e) {
  return e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
}

class LineEditor : public QLineEdit {
 public:
  LineEditor(HWND hwnd, QWidget* parent) : QLineEdit(parent), hwnd_(hwnd) {
    setProperty("lorvane_hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
    setFrame(false);
    // Without tracking, moves would arrive only while a button is down.
    setMouseTracking(true);
    // One style shared by the line editors; setStyle does not take ownership, so no editor deletes
    // it.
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
    // QLineEdit updates itself first, so the window's handler finds the editor already in its
    // focused state.
    QLineEdit::focusInEvent(e);
    HandleFocus(hwnd_, true, EditFocusByTab(e));
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    HandleFocus(hwnd_, false, EditFocusByTab(e));
  }
  void enterEvent(QEnterEvent* e) override {
    QLineEdit::enterEvent(e);
    HandleEnter(hwnd_);
  }
  void leaveEvent(QEvent* e) override {
    QLineEdit::leaveEvent(e);
    HandleLeave(hwnd_);
  }
  // Empty so that QLineEdit's built-in menu does not open.
  void contextMenuEvent(QContextMenuEvent*) override {}

 private:
  // The mouse message goes to the window first; the editor sees it when it reached the
  // edit's default handling.
  bool Route(QMouseEvent* e, MouseKind kind) {
    // PassInputToEditLine raises this counter while HandleMouse runs. A count going from 7 to 8
    // means the message reached default handling and QLineEdit may act on it; an unchanged count
    // means the window kept it.
    const int before = NativeDefaultHits();
    HandleMouse(hwnd_, e, kind);
    return NativeDefaultHits() != before;
  }
  HWND hwnd_;
};

EditState* LineStateOf(Core* c) {
  EditState* s = dynamic_cast<EditState*>(c->native.get());
  return s != nullptr && s->line != nullptr ? s : nullptr;
}

}  // namespace

void CreateEditLine(Core* c, const char* text, void (*on_change)(HWND)) {
  const HWND hwnd = c->hwnd;
  auto state = std::make_unique<EditState>();
  auto* line = new LineEditor(hwnd, static_cast<QWidget*>(c->widget));
  state->line = line;
  state->limit = new LengthLimit(line);
  line->setValidator(state->limit);
  // Must come before ApplyEditLineStyle, which finds the line through c->native and would
  // otherwise return without doing anything.
  c->native = std::move(state);
  static_cast<QWidget*>(c->widget)->setFocusProxy(line);
  line->setFocusPolicy((c->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (text != nullptr)
    line->setText(QString::fromUtf8(text));
  line->setEnabled((c->style & WS_DISABLED) == 0);
  ApplyEditLineStyle(c);
  // Connected after the first setText, so the initial text does not call on_change. The lambda
  // keeps the handle rather than the Core pointer and looks it up on every change, since the Core
  // may be gone by then.
  QObject::connect(line, &QLineEdit::textChanged, line, [hwnd, on_change] {
    if (EditOf(hwnd) != nullptr)
      on_change(hwnd);
  });
}

bool HasEditLine(HWND hwnd) {
  EditState* s = EditOf(hwnd);
  return s != nullptr && s->line != nullptr;
}

void PlaceEditLine(Core* c) {
  EditState* s = LineStateOf(c);
  if (s == nullptr)
    return;
  const QRect r(c->client.left, c->client.top, c->client.Width(), c->client.Height());
  if (s->line->geometry() != r)
    s->line->setGeometry(r);
}

void ApplyEditLineStyle(Core* c) {
  EditState* s = LineStateOf(c);
  if (s == nullptr)
    return;
  s->line->setEchoMode((c->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
  s->line->setReadOnly((c->style & ES_READONLY) != 0);
  Qt::Alignment a = Qt::AlignVCenter;
  // ES_RIGHT wins when both alignment bits are set.
  a |= (c->style & ES_RIGHT)    ? Qt::AlignRight
       : (c->style & ES_CENTER) ? Qt::AlignHCenter
                                : Qt::AlignLeft;
  s->line->setAlignment(a);
}

void SetEditLineColours(HWND hwnd, const EditLineColours& colours) {
  EditState* s = EditOf(hwnd);
  if (s == nullptr || s->line == nullptr)
    return;
  QPalette pal = s->line->palette();
  // Both groups get the same colours, so the selection looks the same when another window is
  // active.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Base, ToQColor(colours.base));
    pal.setColor(group, QPalette::Window, ToQColor(colours.base));
    pal.setColor(group, QPalette::Text, ToQColor(colours.text));
    pal.setColor(group, QPalette::Highlight, ToQColor(colours.highlight));
    pal.setColor(group, QPalette::HighlightedText, ToQColor(colours.highlight_text));
  }
  pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(colours.base));
  pal.setColor(QPalette::Disabled, QPalette::Window, ToQColor(colours.base));
  pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(colours.gray_text));
  if (pal != s->line->palette())
    s->line->setPalette(pal);
}

void SetEditLineFont(HWND hwnd, HFONT font) {
  // A null font leaves the present one in place.
  if (EditState* s = EditOf(hwnd); s != nullptr && font != nullptr)
    s->line->setFont(font->qfont);
}

void EnableEditLine(HWND hwnd, bool enabled) {
  if (EditState* s = EditOf(hwnd))
    s->line->setEnabled(enabled);
}

void FocusEditLine(HWND hwnd) {
  if (EditState* s = EditOf(hwnd); s != nullptr && !s->line->hasFocus())
    s->line->setFocus();
}

// Marks the mouse message being dispatched as passed on; LineEditor::Route sees the raised count
// and lets QLineEdit have the event.
void PassInputToEditLine() {
  ++NativeDefaultHits();
}

void SetEditLineNativePaint(HWND hwnd, bool on) {
  if (EditState* s = EditOf(hwnd))
    s->native_paint = on;
}

bool SetEditLineText(HWND hwnd, const char* text) {
  EditState* s = EditOf(hwnd);
  if (s == nullptr)
    return false;
  const QString t = text != nullptr ? QString::fromUtf8(text) : QString();
  // setText moves the cursor to the end and drops the selection and undo history, so equal text is
  // not set again. A different text emits textChanged and so calls on_change, even though the
  // program set it.
  if (s->line->text() != t)
    s->line->setText(t);
  return true;
}

// nullopt means there is no line editor, which differs from an editor holding empty text.
std::optional<std::string> EditLineText(HWND hwnd) {
  EditState* s = EditOf(hwnd);
  if (s == nullptr)
    return std::nullopt;
  return s->line->text().toStdString();
}

void SetEditLineLimit(HWND hwnd, int limit) {
  // The present text is neither checked nor cut here.
  if (EditState* s = EditOf(hwnd))
    s->limit->limit = limit;
}

int EditLineLimit(HWND hwnd) {
  EditState* s = EditOf(hwnd);
  return s != nullptr ? s->limit->limit : 0;
}

void SetEditLineSelection(HWND hwnd, int start, int end) {
  EditState* s = EditOf(hwnd);
  if (s == nullptr)
    return;
  // A negative start clears the selection, whatever end is.
  if (start < 0) {
    s->line->deselect();
    return;
  }
  const int len = static_cast<int>(s->line->text().size());
  // A negative end means the end of the text. For "hello", 0 and -1 select all 5 characters; 1 and
  // 99 clamp to end 5 and select 4.
  const int e = end < 0 ? len : std::min(end, len);
  s->line->setSelection(start, e - start);
}

std::optional<EditLineSelection> GetEditLineSelection(HWND hwnd) {
  EditState* s = EditOf(hwnd);
  if (s == nullptr)
    return std::nullopt;
  // With nothing selected, both ends are the cursor position. A selection of 3 characters from 2
  // gives 2 and 5.
  const int start =
      s->line->hasSelectedText() ? s->line->selectionStart() : s->line->cursorPosition();
  return EditLineSelection{start, start + static_cast<int>(s->line->selectedText().size())};
}

}  // namespace win::detail
