// Accessible parts that are not windows: the caption buttons a skinned frame draws in its
// non-client area (found by asking the frame's own hit test along its caption, so whatever
// the frame draws is what a reader finds) and the items of an open popup menu.
#include <QAccessible>
#include <QTimer>
#include <map>

#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/menu_data.h"
#include "platform/ui/detail/window_facts.h"
#include "platform/ui/detail/window_widget.h"
#include "win/constants.h"

namespace win::detail {
namespace {

// Virtual children by (window, key): a caption button's key is its hit code, a menu item's
// its position.
std::map<std::pair<HWND, int>, QAccessible::Id>& Virtual() {
  // Function-local static, so the map is built on first use. It holds ids rather than pointers,
  // because Qt owns the registered interfaces and may delete one while its id is still here.
  static std::map<std::pair<HWND, int>, QAccessible::Id> v;
  return v;
}

// The caption band is the frame's top 26 pixels; its buttons sit at its right end.
constexpr int kCaptionMiddle = 13;
// Only this many pixels at the right end are asked, one hit test message per pixel, so the width
// bounds the cost of a probe.
constexpr int kProbeWidth = 120;

// The answer of one probe, together with the rectangle and style it was taken for. Probe()
// compares those two to decide whether the answer still holds.
struct CaptionProbe {
  RECT window{};
  DWORD style = 0;
  std::vector<std::pair<int, RECT>> buttons;  // hit code, screen rectangle; left to right
};

std::map<HWND, CaptionProbe>& Probes() {
  static std::map<HWND, CaptionProbe> p;
  return p;
}

// Finds the buttons by sending WM_NCHITTEST along one line of the caption and keeps the result per
// window. Callers check that the window is live first, since an entry is made for whatever handle
// is passed. The returned reference points into the map and lasts until DropVirtualChildren erases
// the entry.
const CaptionProbe& Probe(HWND top) {
  RECT wr{};
  WindowRectOnScreen(top, &wr);
  Core* c = FindLive(top);
  const DWORD style = c != nullptr ? c->style : 0;
  CaptionProbe& p = Probes()[top];
  // A move, a resize or a style change makes the kept rectangles stale. An empty result is not
  // reused, so a frame that showed no buttons is asked again on the next call.
  if (std::memcmp(&p.window, &wr, sizeof wr) == 0 && p.style == style && !p.buttons.empty())
    return p;
  p.window = wr;
  p.style = style;
  p.buttons.clear();
  const int y = wr.top + kCaptionMiddle;
  // For a window from 0 to 800 this asks x = 680 to 799. A window narrower than the probe is asked
  // from its left edge.
  for (int x = std::max(wr.left, wr.right - kProbeWidth); x < wr.right; ++x) {
    const int hit = static_cast<int>(Send(top, WM_NCHITTEST, 0, MAKELPARAM(x, y)));
    if (hit != HTMINBUTTON && hit != HTMAXBUTTON && hit != HTCLOSE)
      continue;
    // Neighbouring pixels with the same code grow one button. Hits at 722 to 745 end as left 722,
    // right 746, because right is exclusive; a gap or another code starts a new entry.
    if (!p.buttons.empty() && p.buttons.back().first == hit && p.buttons.back().second.right == x) {
      p.buttons.back().second.right = x + 1;
      continue;
    }
    p.buttons.push_back({hit, RECT{x, y, x + 1, y + 1}});
  }
  // The height: up and down from the middle while the hit stays.
  for (auto& [hit, r] : p.buttons) {
    // The middle column of the button is followed, so 722 to 746 is measured at x = 734. Bottom is
    // exclusive, hence the test at r.bottom itself but at r.top - 1 above; both loops stop at the
    // window's edge.
    const int x = (r.left + r.right) / 2;
    while (r.top > wr.top && Send(top, WM_NCHITTEST, 0, MAKELPARAM(x, r.top - 1)) == hit)
      --r.top;
    while (r.bottom < wr.bottom && Send(top, WM_NCHITTEST, 0, MAKELPARAM(x, r.bottom)) == hit)
      ++r.bottom;
  }
  return p;
}

QRect ToQRect(const RECT& r) {
  return ToScreenPixels(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

// Work a reader asks for runs after its request has been answered: a press may open a modal
// loop or end the program.
void Later(std::function<void()> work) {
  // A zero timer fires on a later turn of the event loop. With qApp as its context the work is
  // dropped if the application object goes first.
  QTimer::singleShot(0, qApp, std::move(work));
}

// One caption button, held as window and hit code only. Position and existence are looked up
// through Probe() on each question, so a moved window or a changed frame needs no update here.
class CaptionButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  CaptionButtonAccessible(HWND top, int hit) : top_(top), hit_(hit) {}

  // The window being alive is not enough: the frame must still answer this hit code somewhere on
  // its caption.
  bool isValid() const override { return FindLive(top_) != nullptr && Rect(nullptr); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return InterfaceOfWindow(top_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PushButton; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name)
      return QString();
    switch (hit_) {
      case HTMINBUTTON:
        return QStringLiteral("Minimize");
      case HTMAXBUTTON:
        // The maximize button keeps its hit code when the window is zoomed, so only its name tells
        // a reader what a press will do.
        return WindowZoomed(top_) ? QStringLiteral("Restore") : QStringLiteral("Maximize");
      default:
        return QStringLiteral("Close");
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    RECT r{};
    return Rect(&r) ? ToQRect(r) : QRect();
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !WindowShows(top_) || !Rect(nullptr);
    s.disabled = !WindowEnabled(top_);
    return s;
  }
  // The cast matters because the class has two bases: the caller gets a void pointer and reads it
  // as the action interface, which does not lie at the start of the object.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name != pressAction() || !WindowEnabled(top_))
      return;
    // The frame's own click: a press on the button and a release over it.
    const HWND top = top_;
    // The work captures copies, not this, since Qt may delete the interface before the timer
    // fires.
    const int hit = hit_;
    Later([top, hit] {
      RECT r{};
      if (FindLive(top) == nullptr)
        return;
      // The rectangle is looked up now, not when the reader asked, because the window may have
      // moved in between. It is copied out of the kept probe before any message is sent that could
      // change or erase it.
      for (const auto& [h, br] : Probe(top).buttons) {
        if (h == hit)
          r = br;
      }
      // The rectangle is still empty if the frame no longer shows the button; nothing is pressed
      // then.
      if (r.right <= r.left)
        return;
      POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      Send(top, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y));
      // The press can run the window's own code and destroy it, so it must be looked up again
      // before the release.
      if (FindLive(top) == nullptr)
        return;
      // The non-client press carries screen coordinates, while WM_LBUTTONUP carries client ones,
      // so the same point is converted in between.
      ScreenPointToClient(top, &pt);
      Send(top, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Gives the button's screen rectangle in window units, not yet in screen pixels. Pass null to
  // ask only whether the button exists; out is left untouched on false.
  bool Rect(RECT* out) const {
    if (FindLive(top_) == nullptr)
      return false;
    for (const auto& [h, r] : Probe(top_).buttons) {
      if (h == hit_) {
        if (out != nullptr)
          *out = r;
        return true;
      }
    }
    return false;
  }
  HWND top_;
  int hit_;
};

// Null when the window shows no menu or the index is out of range. The pointer goes into the
// menu's own item list, so use it at once and don't keep it across calls that may change the menu.
const HMENU__::Item* ItemOf(HWND menu_window, int index) {
  HMENU menu = MenuOfWindow(menu_window);
  if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size()))
    return nullptr;
  return &menu->items[static_cast<std::size_t>(index)];
}

// An owner-drawn item's text: the owner's item data may begin with MSAAMENUINFO, as on the
// desktop, since the menu itself keeps no text for it.
std::string RawItemText(const HMENU__::Item& item) {
  if (!(item.flags & MF_OWNERDRAW))
    return item.text;
  const auto* info = reinterpret_cast<const MSAAMENUINFO*>(item.data);
  if (info == nullptr || info->dwMSAASignature != MSAA_MENU_SIG || info->pszWText == nullptr)
    return {};
  // Built from the stored length, so the text needs no terminator.
  return std::string(info->pszWText, info->cchWText);
}

// A menu item held as window and position. Each question looks the item up again, so the object
// describes whatever stands at that position now and turns invalid when the menu closes or gets
// shorter.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(HWND window, int index) : window_(window), index_(index) {}

  bool isValid() const override { return ItemOf(window_, index_) != nullptr; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return InterfaceOfWindow(window_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override {
    const HMENU__::Item* it = ItemOf(window_, index_);
    return it != nullptr && (it->flags & MF_SEPARATOR) ? QAccessible::Separator
                                                       : QAccessible::MenuItem;
  }
  // The name and the shortcut are both taken from the same raw text, so an owner-drawn item gives
  // both once its owner supplies the text.
  QString text(QAccessible::Text t) const override {
    const HMENU__::Item* it = ItemOf(window_, index_);
    if (it == nullptr)
      return QString();
    if (t == QAccessible::Name)
      return QString::fromStdString(SpokenText(RawItemText(*it)));
    if (t == QAccessible::Accelerator)
      return QString::fromStdString(MenuShortcutOf(RawItemText(*it)));
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    RECT r{};
    if (!MenuItemRectOf(window_, index_, &r))
      return QRect();
    POINT tl{r.left, r.top};
    // Only the corner needs moving from client to screen coordinates; width and height stay the
    // same. Scaling to pixels comes last.
    ClientPointToScreen(window_, &tl);
    return ToScreenPixels(QRect(tl.x, tl.y, r.right - r.left, r.bottom - r.top));
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const HMENU__::Item* it = ItemOf(window_, index_);
    // This return also guards the code below: an item was found, so the menu read next is not
    // null.
    if (it == nullptr) {
      s.invalid = true;
      return s;
    }
    HMENU menu = MenuOfWindow(window_);
    s.disabled = (it->flags & (MF_GRAYED | MF_DISABLED)) != 0;
    s.checkable = (it->flags & MF_CHECKED) != 0 || IsCheckable(menu);
    s.checked = (it->flags & MF_CHECKED) != 0;
    s.focusable = s.selectable = !(it->flags & MF_SEPARATOR);
    // The highlight is the menu's focus, so at most one item reports focused and selected.
    s.focused = s.selected = menu->highlighted == index_;
    s.hasPopup = it->sub != nullptr;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }
  // Separators and grayed or disabled items offer no action. doAction() checks against this list,
  // so the rule for what can be chosen stands here alone.
  QStringList actionNames() const override {
    const HMENU__::Item* it = ItemOf(window_, index_);
    if (it == nullptr || (it->flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)))
      return {};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    if (!actionNames().contains(name))
      return;
    const HWND window = window_;
    const int index = index_;
    Later([window, index] {
      // The menu may have closed between the request and the timer.
      if (FindLive(window) != nullptr)
        ChooseMenuItem(window, index);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // A menu where any item carries a check mark is a menu of choices: every item can be checked.
  static bool IsCheckable(HMENU menu) {
    // With three items and only the second checked, all three report checkable but just the second
    // reports checked.
    for (const auto& it : menu->items) {
      if (it.flags & MF_CHECKED)
        return true;
    }
    return false;
  }
  HWND window_;
  int index_;
};

// Returns the registered interface for the pair, making it on first request. Repeated requests
// give the same object, so a reader can recognise an item it has seen. If Qt has deleted the
// interface meanwhile, the old id finds nothing and a new object takes its place in the map.
QAccessibleInterface* VirtualChild(HWND hwnd, int key, QAccessibleInterface* (*make)(HWND, int)) {
  auto it = Virtual().find({hwnd, key});
  if (it != Virtual().end()) {
    if (QAccessibleInterface* existing = QAccessible::accessibleInterface(it->second))
      return existing;
  }
  QAccessibleInterface* made = make(hwnd, key);
  // Registering hands the object to Qt; from here it must be removed by id, never deleted
  // directly.
  Virtual()[{hwnd, key}] = QAccessible::registerAccessibleInterface(made);
  return made;
}

}  // namespace

std::vector<int> CaptionButtonsOf(HWND top) {
  std::vector<int> hits;
  Core* c = FindLive(top);
  // Without WS_SYSMENU the frame is taken to have no buttons and is not probed; the same holds for
  // popup menu windows.
  if (c == nullptr || !(c->style & WS_SYSMENU) || KindOfWindow(top) == AccessibleKind::kPopupMenu)
    return hits;
  for (const auto& [hit, r] : Probe(top).buttons)
    hits.push_back(hit);
  return hits;
}

QAccessibleInterface* CaptionButtonInterface(HWND top, int hit) {
  return VirtualChild(top, hit, [](HWND h, int k) -> QAccessibleInterface* {
    return new CaptionButtonAccessible(h, k);
  });
}

int MenuItemCount(HWND menu_window) {
  HMENU menu = MenuOfWindow(menu_window);
  return menu != nullptr ? static_cast<int>(menu->items.size()) : 0;
}

// Position 3 is kept under key 1003 and turned back into 3 when the object is made. The offset
// keeps items and caption buttons of one window apart in the shared map.
QAccessibleInterface* MenuItemInterface(HWND menu_window, int index) {
  if (index < 0 || index >= MenuItemCount(menu_window))
    return nullptr;
  // Menu items are keyed past the hit codes.
  return VirtualChild(menu_window, 1000 + index, [](HWND h, int k) -> QAccessibleInterface* {
    return new MenuItemAccessible(h, k - 1000);
  });
}

void DropVirtualChildren(HWND hwnd) {
  Probes().erase(hwnd);
  auto& v = Virtual();
  // Pairs sort by window first, and -1 lies below the keys used here, so the walk starts at the
  // window's first entry and ends at the next window.
  for (auto it = v.lower_bound({hwnd, -1}); it != v.end() && it->first.first == hwnd;) {
    const QAccessible::Id id = it->second;
    // The entry leaves the map before the interface is deleted, so no lookup can meet an id that
    // is being taken down. Erasing also yields the next position.
    it = v.erase(it);
    // Qt may already have dropped this interface on its own.
    if (QAccessible::accessibleInterface(id) != nullptr)
      QAccessible::deleteAccessibleInterface(id);
  }
}

void AccessibleMenuOpened(HWND menu_window) {
  if (!QAccessible::isActive())
    return;
  Core* c = FindLive(menu_window);
  if (c == nullptr || c->widget == nullptr)
    return;
  QAccessibleEvent e(c->widget, QAccessible::PopupMenuStart);
  QAccessible::updateAccessibility(&e);
}

// Reports the highlighted item as focused, which is how a reader follows arrow keys or the mouse
// through a menu. A negative index means no highlight and sends nothing; with no reader active no
// item objects are made.
void AccessibleMenuHighlight(HWND menu_window, int index) {
  if (!QAccessible::isActive() || index < 0)
    return;
  QAccessibleInterface* item = MenuItemInterface(menu_window, index);
  if (item == nullptr)
    return;
  QAccessibleEvent e(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&e);
}

}  // namespace win::detail
