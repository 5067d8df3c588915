// Accessible interfaces of our windows. Each window's widget gets one interface, chosen by the
// window's class and style (accessible_logic.h); it answers from the window itself: text,
// style, check state, focus, enabled and visible, and presses through the window's own
// messages, so a reader's press is the click the program already handles.
#include "platform/ui/detail/accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QValidator>
#include <mutex>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_facts.h"
#include "platform/ui/detail/window_widget.h"
#include "win/constants.h"

namespace win::detail {
namespace {

// The bytes are read as UTF-8, so window texts must be in that encoding.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A line editor without the handle property belongs to no window of ours; Factory then declines it
// and Qt's own interface serves it. A null object gives false.
bool IsEditor(QObject* o) {
  return qobject_cast<QLineEdit*>(o) != nullptr && o->property("lorvane_hwnd").isValid();
}

// Edits and password edits share one role; a reader tells them apart by the passwordEdit state.
// The switch has no default case, so the compiler can point out a kind that was added without a
// role.
QAccessible::Role RoleOf(AccessibleKind kind) {
  switch (kind) {
    case AccessibleKind::kFrame:
      return QAccessible::Window;
    case AccessibleKind::kDialog:
      return QAccessible::Dialog;
    case AccessibleKind::kAlert:
      return QAccessible::AlertMessage;
    case AccessibleKind::kPushButton:
      return QAccessible::PushButton;
    case AccessibleKind::kRadioButton:
      return QAccessible::RadioButton;
    case AccessibleKind::kCheckBox:
      return QAccessible::CheckBox;
    case AccessibleKind::kGroupBox:
      return QAccessible::Grouping;
    case AccessibleKind::kEdit:
    case AccessibleKind::kPasswordEdit:
      return QAccessible::EditableText;
    case AccessibleKind::kLabel:
      return QAccessible::StaticText;
    case AccessibleKind::kSeparator:
      return QAccessible::Separator;
    case AccessibleKind::kStatusBar:
      return QAccessible::StatusBar;
    case AccessibleKind::kTable:
      return QAccessible::Table;
    case AccessibleKind::kHeader:
      return QAccessible::Row;
    case AccessibleKind::kPopupMenu:
      return QAccessible::PopupMenu;
    case AccessibleKind::kPane:
      break;
  }
  return QAccessible::Pane;
}

bool IsButton(AccessibleKind k) {
  return k == AccessibleKind::kPushButton || k == AccessibleKind::kRadioButton ||
         k == AccessibleKind::kCheckBox;
}

// The texts of a dialog's statics, as a message box's readable message.
std::string StaticTexts(HWND hwnd) {
  std::string out;
  for (HWND child : AccessibleChildren(hwnd)) {
    if (KindOfWindow(child) != AccessibleKind::kLabel || !WindowShows(child))
      continue;
    const std::string t = SpokenText(WindowText(child));
    // Skipping empty texts before the separator is added avoids double spaces: "Disk full.", ""
    // and "Retry?" give "Disk full. Retry?".
    if (t.empty())
      continue;
    if (!out.empty())
      out += ' ';
    out += t;
  }
  return out;
}

// Plain read-only text of a label or the status bar.
class StaticTextInterface : public QAccessibleTextInterface {
 public:
  // The single source for the text functions below, so that the character count and the offsets
  // agree. The remaining functions answer as for text with no caret and no selection.
  virtual QString FullText() const = 0;
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // The end is exclusive: (2, 5) of "Ready" takes three characters and gives "ady".
  QString text(int start, int end) const override { return FullText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(FullText().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }
};

// One window: a button, a label, a group box, the status bar, a panel or a top-level frame.
class WindowAccessible : public QAccessibleWidget, public StaticTextInterface {
 public:
  using StaticTextInterface::text;
  // The handle is kept rather than the window's state, because a reader can hold the interface
  // longer than the window lives; the methods look the state up again through FindLive.
  explicit WindowAccessible(WindowWidget* w) : QAccessibleWidget(w), hwnd_(w->hwnd()) {}
  ~WindowAccessible() override { DropVirtualChildren(hwnd_); }

  // Worked out afresh on each call, so a changed style shows in the next answer.
  AccessibleKind Kind() const { return KindOfWindow(hwnd_); }

  QAccessible::Role role() const override { return RoleOf(Kind()); }

  // This overload picks a text by purpose, the inherited one by offsets. The using declaration
  // above keeps both visible; without it this one would hide the other.
  QString text(QAccessible::Text t) const override {
    const AccessibleKind k = Kind();
    switch (t) {
      case QAccessible::Name:
        return Q(AccessibleNameOfWindow(hwnd_));
      case QAccessible::Description:
        // A message box's name is just its title, so its labels are joined into the description,
        // which lets a reader speak the message itself.
        if (k == AccessibleKind::kAlert || k == AccessibleKind::kDialog)
          return Q(StaticTexts(hwnd_));
        return QString();
      case QAccessible::Value:
        if (k == AccessibleKind::kStatusBar)
          return Q(WindowText(hwnd_));
        return QString();
      default:
        return QString();
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    Core* c = FindLive(hwnd_);
    // A window that is gone answers with the invalid flag alone; the fields below need its live
    // state.
    if (c == nullptr) {
      s.invalid = true;
      return s;
    }
    const AccessibleKind k = Kind();
    s.invisible = !WindowShows(hwnd_);
    s.offscreen = s.invisible;
    s.disabled = !WindowEnabled(hwnd_);
    s.focusable = c->widget->focusPolicy() != Qt::NoFocus && !s.disabled;
    s.focused = FocusedWindow() == hwnd_;
    if (c->parent == nullptr) {
      s.active = c->widget->isActiveWindow();
      s.movable = s.sizeable = (c->style & WS_MAXIMIZEBOX) != 0;
      s.modal = (c->style & DS_MODALFRAME) != 0;
    }
    if (k == AccessibleKind::kRadioButton || k == AccessibleKind::kCheckBox) {
      s.checkable = true;
      // The check state is asked of the button by message, so the answer comes from whatever
      // procedure handles the button. A three-state box may answer BST_INDETERMINATE, which is
      // reported as mixed and not as checked.
      const LRESULT check = Send(hwnd_, BM_GETCHECK, 0, 0);
      s.checked = check == BST_CHECKED;
      s.checkStateMixed = check == BST_INDETERMINATE;
    }
    if (k == AccessibleKind::kPushButton) {
      const Core* now = FindLive(hwnd_);
      // The button type is a number inside the style, not a flag, so it is masked and compared: a
      // plain bit test for BS_DEFPUSHBUTTON (1) would also match BS_AUTOCHECKBOX (3).
      s.defaultButton = now != nullptr && (now->create_style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }
    if (k == AccessibleKind::kLabel || k == AccessibleKind::kStatusBar)
      s.readOnly = true;
    return s;
  }

  QRect rect() const override {
    RECT r{};
    if (!WindowRectOnScreen(hwnd_, &r))
      return QRect();
    // RECT holds exclusive right and bottom edges while QRect takes a width and a height, hence
    // the subtractions.
    return ToScreenPixels(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  }

  // Must mirror child(): a child window answers with its parent, an open menu with the top-level
  // window that lists it as its last child, and other top-level windows with the application
  // object. If the two directions disagree, a reader gets lost walking the tree.
  QAccessibleInterface* parent() const override {
    Core* c = FindLive(hwnd_);
    if (c == nullptr || c->parent == nullptr) {
      // An open menu belongs to the window it was opened from.
      if (c != nullptr && KindOfWindow(hwnd_) == AccessibleKind::kPopupMenu &&
          MenuOwnerTop() != nullptr)
        return InterfaceOfWindow(MenuOwnerTop());
      return QAccessible::queryAccessibleInterface(qApp);
    }
    return InterfaceOfWindow(c->parent);
  }

  // The order is fixed and shared with child(): caption buttons, child windows, then the open
  // menu. With 3 buttons, 4 children and a menu the count is 8, and the indexes are 0-2, 3-6 and
  // 7. A popup menu counts its items instead.
  int childCount() const override {
    if (Kind() == AccessibleKind::kPopupMenu)
      return MenuItemCount(hwnd_);
    return static_cast<int>(CaptionButtons().size() + AccessibleChildren(hwnd_).size() +
                            (OpenMenu() != nullptr ? 1 : 0));
  }

  QAccessibleInterface* child(int index) const override {
    if (index < 0)
      return nullptr;
    if (Kind() == AccessibleKind::kPopupMenu)
      return MenuItemInterface(hwnd_, index);
    const std::vector<int> buttons = CaptionButtons();
    if (index < static_cast<int>(buttons.size()))
      return CaptionButtonInterface(hwnd_, buttons[static_cast<std::size_t>(index)]);
    // From here the index counts from the first child window. In the example of 3 buttons and 4
    // children, index 7 becomes 4, which equals the number of children and so means the menu.
    index -= static_cast<int>(buttons.size());
    const std::vector<HWND> children = AccessibleChildren(hwnd_);
    if (index < static_cast<int>(children.size()))
      return InterfaceOfWindow(children[static_cast<std::size_t>(index)]);
    if (index == static_cast<int>(children.size()) && OpenMenu() != nullptr)
      return InterfaceOfWindow(OpenMenu());
    return nullptr;
  }

  // Compares pointers, so child() has to give the same interface object for the same child each
  // time. For windows Qt's cache sees to that.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0, n = childCount(); i < n; ++i) {
      if (this->child(i) == child)
        return i;
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // Children answer in screen pixels too.
    for (int i = childCount() - 1; i >= 0; --i) {
      QAccessibleInterface* c = child(i);
      if (c != nullptr && !c->state().invisible && c->rect().contains(x, y))
        return c;
    }
    return nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The class inherits the text interface for every kind of window, but just labels and the
    // status bar offer it. The cast to that base matters: the result is a void pointer, and a bare
    // this would point at the wrong base part.
    const AccessibleKind k = Kind();
    if (t == QAccessible::TextInterface &&
        (k == AccessibleKind::kLabel || k == AccessibleKind::kStatusBar))
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // A label's offsets count characters of its spoken form, not of the raw window text; the status
  // bar's text is used as it stands.
  QString FullText() const override {
    return Q(Kind() == AccessibleKind::kStatusBar ? WindowText(hwnd_)
                                                  : SpokenText(WindowText(hwnd_)));
  }

  QStringList actionNames() const override {
    if (!IsButton(Kind()))
      return QAccessibleWidget::actionNames();
    // Doubles as the list of names that doAction accepts for a button.
    return {Kind() == AccessibleKind::kCheckBox ? toggleAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!IsButton(Kind())) {
      QAccessibleWidget::doAction(name);
      return;
    }
    // The click below is a message and not mouse input, so the enabled state has to be checked
    // here. Posting it lets the reader's call return before the program handles the click, which
    // may open a dialog and take long.
    if (!actionNames().contains(name) || !WindowEnabled(hwnd_))
      return;
    // The button's own click: what a mouse click or Space gives the program.
    Post(hwnd_, BM_CLICK, 0, 0);
  }

 private:
  // Empty for a child window and for one that is gone, so childCount and child need no case of
  // their own for these.
  std::vector<int> CaptionButtons() const {
    Core* c = FindLive(hwnd_);
    return c != nullptr && c->parent == nullptr ? CaptionButtonsOf(hwnd_) : std::vector<int>();
  }
  // The tracked menu is reported by its owning top-level window and by no other, so it appears
  // once in the tree.
  HWND OpenMenu() const {
    if (FindLive(hwnd_) == nullptr || FindLive(hwnd_)->parent != nullptr || MenuOwnerTop() != hwnd_)
      return nullptr;
    return TrackedMenuWindow();
  }
  HWND hwnd_;
};

// An edit: read and typed through its line editor, named by its label; a password edit
// shows only as many bullets as it holds.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  // The property must be present; Factory makes sure of it through IsEditor before it creates the
  // interface.
  explicit EditAccessible(QLineEdit* line)
      : QAccessibleWidget(line, QAccessible::EditableText),
        hwnd_(reinterpret_cast<HWND>(line->property("lorvane_hwnd").value<quintptr>())) {}

  // The constructor takes nothing but a line editor, so the static cast is enough.
  QLineEdit* Line() const { return static_cast<QLineEdit*>(object()); }
  bool Password() const { return KindOfWindow(hwnd_) == AccessibleKind::kPasswordEdit; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Q(AccessibleNameOfWindow(hwnd_));
      case QAccessible::Value:
        // Goes through Shown and not straight to the line editor, since the value of a password
        // edit would otherwise carry its characters.
        return Shown(0, -1);
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text t, const QString& text) override {
    // The whole old text is the range replaced, so a set value passes the same validator as typed
    // text.
    if (t == QAccessible::Value && !Line()->isReadOnly() && Line()->isEnabled())
      Replace(0, static_cast<int>(Line()->text().size()), text);
  }

  QAccessible::State state() const override {
    // Qt's answer describes the line editor alone. Visibility, the enabled state and focus are
    // overwritten with those of the window, so that they agree with what WindowAccessible reports.
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = !WindowShows(hwnd_);
    s.disabled = !WindowEnabled(hwnd_);
    s.focusable = !s.disabled;
    s.focused = FocusedWindow() == hwnd_;
    s.editable = !Line()->isReadOnly();
    s.readOnly = Line()->isReadOnly();
    s.passwordEdit = Password();
    s.selectableText = true;
    return s;
  }

  QAccessibleInterface* parent() const override {
    // InterfaceOfWindow answers an edit's window with its line editor, that is, with this
    // interface. The parent therefore has to be the next window up, not the edit's own widget.
    const HWND p = ParentOrOwner(hwnd_);
    return p != nullptr ? InterfaceOfWindow(p) : nullptr;
  }
  QRect rect() const override {
    RECT r{};
    if (!WindowRectOnScreen(hwnd_, &r))
      return QRect();
    return ToScreenPixels(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // Each interface is a separate base at its own address, so each needs its own cast before it
    // becomes a void pointer.
    if (t == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Text.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // A line editor has at most one selection, index 0; other indexes and no selection give the
    // empty range 0, 0. The end is exclusive: "abc" selected from 3 gives 3 and 6.
    if (index == 0 && Line()->hasSelectedText()) {
      *start = Line()->selectionStart();
      *end = *start + static_cast<int>(Line()->selectedText().size());
    }
  }
  int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Line()->deselect(); }
  // The reader gives an end, the line editor wants a length: 2 to 6 becomes start 2, length 4.
  void setSelection(int, int start, int end) override { Line()->setSelection(start, end - start); }
  int cursorPosition() const override { return Line()->cursorPosition(); }
  void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
  QString text(int start, int end) const override { return Shown(start, end); }
  // Counts the real text, which fits the masked one as well, because Shown gives one bullet for
  // each character.
  int characterCount() const override { return static_cast<int>(Line()->text().size()); }
  QRect characterRect(int offset) const override {
    // Measured over the shown text, so a password's boxes have the width of bullets and do not
    // hint at the letters.
    const QString shown = Shown(0, -1);
    if (offset < 0 || offset >= shown.size())
      return QRect();
    const QFontMetrics fm = Line()->fontMetrics();
    const int x = fm.horizontalAdvance(shown.left(offset)) + 2;
    const QPoint at(x, (Line()->height() - fm.height()) / 2);
    return ToScreenPixels(
        QRect(Line()->mapToGlobal(at), QSize(fm.horizontalAdvance(shown.at(offset)), fm.height())));
  }
  int offsetAtPoint(const QPoint& point) const override {
    // Takes the steps of characterRect in reverse: screen pixels to Qt's logical ones first, then
    // to the line editor's own coordinates.
    return Line()->cursorPositionAt(Line()->mapFromGlobal(FromScreenPixels(point)));
  }
  void scrollToSubstring(int, int) override {}
  // The whole text is reported as one run without formatting.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return QString();
  }

  // Editable text: through the line editor, so the program sees EN_CHANGE as for typing.
  void deleteText(int start, int end) override { Replace(start, end, QString()); }
  // An insertion is a replacement of the empty range at the offset: "X" at 2 in "abcd" gives
  // "abXcd". A deletion is a replacement by an empty text.
  void insertText(int offset, const QString& text) override { Replace(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override { Replace(start, end, text); }

 private:
  QString Shown(int start, int end) const {
    const QString all = Line()->text();
    // A negative or too large end means the end of the text, so Shown(0, -1) is the whole. This
    // must come before the clamp of start, which needs an upper bound of at least 0.
    if (end < 0 || end > all.size())
      end = static_cast<int>(all.size());
    start = std::clamp(start, 0, end);
    if (Password())
      return QString(end - start, QChar(0x2022));
    return all.mid(start, end - start);
  }
  void Replace(int start, int end, const QString& text) {
    if (Line()->isReadOnly() || !Line()->isEnabled())
      return;
    const QString all = Line()->text();
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    // The start is the lower bound, so a reversed range turns into an empty one: 4 to 2 in "hello"
    // becomes 4 to 4, and the text is inserted there without removing anything.
    end = std::clamp(end, start, static_cast<int>(all.size()));
    QString next = all;
    next.replace(start, end - start, text);
    // The edit's own limit holds for a reader's typing too.
    if (const QValidator* v = Line()->validator()) {
      int pos = 0;
      // Just Invalid is refused. An intermediate text passes, as it does while typing, because it
      // may still become valid. The validator may also change next, and the changed text is what
      // gets set.
      if (v->validate(next, pos) == QValidator::Invalid)
        return;
    }
    Line()->setText(next);
    // setText moves the caret to the end, so it is put back behind the new text: replacing 1 to 3
    // in "hello" by "XY" gives "hXYlo" with the caret at 3.
    Line()->setCursorPosition(start + static_cast<int>(text.size()));
  }
  HWND hwnd_;
};

// Qt asks this for an object that has no interface yet. Null means "not ours" and lets Qt look
// further. A new interface passes to Qt, which keeps it in its cache and deletes it, so callers
// must not.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* w = dynamic_cast<WindowWidget*>(object)) {
    if (FindLive(w->hwnd()) == nullptr)
      return nullptr;
    if (KindOfWindow(w->hwnd()) == AccessibleKind::kTable)
      return CreateTableInterface(w);
    return new WindowAccessible(w);
  }
  if (IsEditor(object))
    return new EditAccessible(static_cast<QLineEdit*>(object));
  return nullptr;
}

// A password edit's own change events would carry its characters; they go out as bullets.
QAccessible::UpdateHandler g_previous_handler = nullptr;

bool PasswordEditor(QObject* o) {
  // Has to come first: it ensures that the property read below exists.
  if (!IsEditor(o))
    return false;
  const HWND h = reinterpret_cast<HWND>(o->property("lorvane_hwnd").value<quintptr>());
  return KindOfWindow(h) == AccessibleKind::kPasswordEdit;
}

// Declared ahead because the two functions need each other: MaskingHandler calls Deliver, and
// Deliver installs MaskingHandler again.
void Deliver(QAccessibleEvent* event);

// For a password edit, text events are rebuilt with the same position and length but with bullets,
// and the original is not passed on. Three characters typed at 0 go out as three bullets at 0.
// Events of other objects pass unchanged.
void MaskingHandler(QAccessibleEvent* event) {
  if (PasswordEditor(event->object())) {
    auto bullets = [](const QString& s) { return QString(s.size(), QChar(0x2022)); };
    switch (event->type()) {
      case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(e->object(), e->changePosition(),
                                          bullets(e->textInserted()));
        Deliver(&masked);
        return;
      }
      case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(e->object(), e->changePosition(),
                                          bullets(e->textRemoved()));
        Deliver(&masked);
        return;
      }
      case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        // Removed and inserted text are masked separately, since their lengths may differ.
        QAccessibleTextUpdateEvent masked(e->object(), e->changePosition(),
                                          bullets(e->textRemoved()), bullets(e->textInserted()));
        Deliver(&masked);
        return;
      }
      case QAccessible::ValueChanged:
        // Dropped, because the event carries the value itself; the masked text events already tell
        // of the change.
        return;
      default:
        break;
    }
  }
  Deliver(event);
}

// Passes an event on to the platform's bridge: with no handler installed Qt delivers it
// there itself.
void Deliver(QAccessibleEvent* event) {
  if (g_previous_handler != nullptr) {
    g_previous_handler(event);
    return;
  }
  // Our handler is taken out for the length of the call. Otherwise updateAccessibility would call
  // MaskingHandler, which would come back here without end.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&MaskingHandler);
}

}  // namespace

QRect ToScreenPixels(const QRect& logical) {
  // The centre decides the screen, so a rectangle across two screens is scaled by one factor. A
  // centre outside the screens falls back to the primary one.
  QScreen* s = QGuiApplication::screenAt(logical.center());
  if (s == nullptr)
    s = QGuiApplication::primaryScreen();
  const qreal dpr = s != nullptr ? s->devicePixelRatio() : 1.0;
  // Also covers the case of no screen, where the factor is 1.0, so s can be used below. A null
  // rectangle stays null and keeps meaning "no place".
  if (dpr == 1.0 || logical.isNull())
    return logical;
  // A screen keeps its top-left corner in both kinds of pixels; sizes scale.
  const QPoint origin = s->geometry().topLeft();
  // On a screen at (1920, 0) with factor 2, the point (2020, 50) lies 100 and 50 from the corner
  // and becomes (2120, 100); a size of 100 by 20 becomes 200 by 40.
  const QPoint tl = origin + (logical.topLeft() - origin) * dpr;
  return QRect(tl, (QSizeF(logical.size()) * dpr).toSize());
}

QPoint FromScreenPixels(const QPoint& native) {
  for (QScreen* s : QGuiApplication::screens()) {
    const qreal dpr = s->devicePixelRatio();
    const QPoint origin = s->geometry().topLeft();
    // The point is in screen pixels, so it is tested against each screen's scaled size; Qt's
    // screenAt expects logical ones. With the corner at (1920, 0) and factor 2, (2120, 100) gives
    // (2020, 50). A point outside every screen is returned as it came.
    const QRect native_geometry(origin, (QSizeF(s->geometry().size()) * dpr).toSize());
    if (native_geometry.contains(native))
      return origin + (native - origin) / dpr;
  }
  return native;
}

// Gathers the facts here and leaves the choice to AccessibleKindOf. A window that is gone or has
// no class counts as a plain pane.
AccessibleKind KindOfWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->cls == nullptr)
    return AccessibleKind::kPane;
  AccessibleWindowFacts facts;
  facts.class_name = c->cls->name;
  facts.style = c->style;
  facts.create_style = c->create_style;
  facts.top_level = c->parent == nullptr;
  if (facts.top_level && (c->style & DS_MODALFRAME)) {
    // Tells a message box from other dialogs: a label and two push buttons keep this true, one
    // edit makes it false, and a dialog without children starts false. The recursion stops after
    // one level, because a child is not top-level and skips this block.
    facts.only_texts_and_buttons = !c->children.empty();
    for (HWND child : c->children) {
      const AccessibleKind k = KindOfWindow(child);
      if (k != AccessibleKind::kLabel && k != AccessibleKind::kPushButton)
        facts.only_texts_and_buttons = false;
    }
  }
  return AccessibleKindOf(facts);
}

std::string AccessibleNameOfWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return {};
  Core* p = c->parent != nullptr ? FindLive(c->parent) : nullptr;
  if (p == nullptr)
    return SpokenText(c->text);
  // A child's name may depend on the windows beside it, such as the label of an edit, so the
  // siblings are passed in their order.
  std::vector<AccessibleSibling> siblings;
  std::size_t index = 0;
  for (HWND s : p->children) {
    Core* sc = FindLive(s);
    if (sc == nullptr)
      continue;
    if (s == hwnd)
      index = siblings.size();
    siblings.push_back(AccessibleSibling{KindOfWindow(s), sc->text, sc->style});
  }
  return AccessibleNameOf(siblings, index);
}

std::vector<HWND> AccessibleChildren(HWND hwnd) {
  std::vector<HWND> out;
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return out;
  for (HWND child : c->children) {
    if (FindLive(child) == nullptr)
      continue;
    const AccessibleKind k = KindOfWindow(child);
    // Separators and headers are not listed as children. Hidden windows stay in, so a caller that
    // cares has to check visibility, as StaticTexts and childAt do.
    if (k == AccessibleKind::kSeparator || k == AccessibleKind::kHeader)
      continue;
    out.push_back(child);
  }
  return out;
}

QAccessibleInterface* InterfaceOfWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->widget == nullptr)
    return nullptr;
  QWidget* w = c->widget;
  if (KindOfWindow(hwnd) == AccessibleKind::kEdit ||
      KindOfWindow(hwnd) == AccessibleKind::kPasswordEdit) {
    // A reader has to meet the line editor, which holds the text and caret, and not the widget
    // around it. Without a focus proxy the widget itself answers.
    if (QWidget* line = w->focusProxy())
      w = line;
  }
  return QAccessible::queryAccessibleInterface(w);
}

void InstallAccessibility() {
  static std::once_flag once;
  std::call_once(once, [] {
    QAccessible::installFactory(&Factory);
    // Must run once. A second run would get MaskingHandler back as the previous handler, and
    // Deliver would then call it endlessly.
    g_previous_handler = QAccessible::installUpdateHandler(&MaskingHandler);
  });
}

// OnSetText calls this after storing the new text, which is read from the window here. An
// unchanged text sends nothing, so a program may set the same text repeatedly without making a
// reader repeat it.
void AccessibleTextChanged(HWND hwnd, const std::string& old_text) {
  if (!QAccessible::isActive())
    return;
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->widget == nullptr || c->text == old_text)
    return;
  const AccessibleKind k = KindOfWindow(hwnd);
  if (k == AccessibleKind::kEdit || k == AccessibleKind::kPasswordEdit)
    return;  // the line editor tells its own changes
  // A label's or the status bar's new text goes out as a name change and a text change (the
  // bridge tells a value change only for number values).
  QAccessibleEvent name(c->widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  if (k == AccessibleKind::kLabel || k == AccessibleKind::kStatusBar) {
    // Reported as one replacement from position 0, the whole old text by the whole new one.
    QAccessibleTextUpdateEvent text(c->widget, 0, Q(old_text), Q(c->text));
    QAccessible::updateAccessibility(&text);
  }
}

}  // namespace win::detail
