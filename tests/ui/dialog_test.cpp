// Dialogs from templates, the edit control, owner-drawn buttons and popup menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;

// Both numbers sit in one message map, so they must differ from each other. kFinish carries the
// dialog's result in its WPARAM, while kFromWorker is sent from a second thread with no payload.
constexpr UINT kFinish = WM_USER + 5;
constexpr UINT kFromWorker = WM_USER + 6;

// The message box template run modally: it posts itself a message from OnInitDialog and
// ends with a result when that message arrives inside its own loop.
class ModalProbe : public Dialog {
 public:
  ModalProbe() : Dialog(205) {}
  bool finish_seen_while_visible = false;
  int worker_sends = 0;
  // The client size and the two control handles are taken while the window exists, because the
  // test reads them after DoModal has returned. By then the handles are stale and fit only for a
  // comparison with null.
  RECT client{};
  HWND ok = nullptr;
  HWND text = nullptr;

  BOOL OnInitDialog() override {
    GetClientRect(&client);
    ok = GetDlgItem(IDOK);
    text = GetDlgItem(1100);
    // Posting queues the message instead of calling the handler, so OnFinish runs when the modal
    // loop dispatches it. The 77 travels as WPARAM, goes to EndDialog and comes back as DoModal's
    // return value.
    PostMessage(kFinish, 77, 0);
    return TRUE;
  }

 protected:
  const MessageMap* GetMessageMap() const override {
    // The static map is built on the first call and shared by every ModalProbe. It starts from
    // Dialog's own map, so a new handler is added here without repeating the base class's entries.
    static const MessageMap map = MessageMapOf<ModalProbe>(Dialog::GetMessageMap())
                                      .On(kFinish, &ModalProbe::OnFinish)
                                      .On(kFromWorker, &ModalProbe::OnFromWorker)
                                      .Build();
    return &map;
  }

 private:
  // Runs on the dialog's thread while the worker waits inside its send, which is why a plain int
  // is enough for the counter.
  LRESULT OnFromWorker(WPARAM, LPARAM) {
    ++worker_sends;
    return 1;
  }
  LRESULT OnFinish(WPARAM wp, LPARAM) {
    // Recorded before EndDialog is called further down, since the test wants the state during the
    // loop.
    finish_seen_while_visible = IsWindowVisible();
    // A worker's send is handled inside the modal loop too, before the dialog ends.
    std::atomic<bool> done{false};
    // The lambda captures the local flag and this by reference, so the thread must be joined
    // before the handler returns.
    std::thread worker([&] {
      win::SendMessage(m_hWnd, kFromWorker, 0, 0);
      done = true;
    });
    // The worker's send completes only when this thread handles it. Joining straight away would
    // leave both threads waiting for each other, so events are processed until the worker sets the
    // flag. It is atomic because one thread writes it while the other reads it.
    for (int i = 0; i < 400 && !done; ++i)
      ProcessEvents(5);
    worker.join();
    // Comes after the join, so the window is still there for the whole of the worker's send.
    EndDialog(static_cast<LRESULT>(wp));
    return 0;
  }
};

TEST(Dialogs, ModalTemplate205HandlesAPostedMessageInItsLoopAndEndsWithItsResult) {
  ModalProbe dlg;
  const LRESULT result = dlg.DoModal();
  EXPECT_EQ(77, result);
  EXPECT_TRUE(dlg.finish_seen_while_visible);
  EXPECT_EQ(1, dlg.worker_sends);
  EXPECT_EQ(nullptr, dlg.m_hWnd) << "the window is gone after DoModal";
  EXPECT_NE(nullptr, dlg.ok);
  EXPECT_NE(nullptr, dlg.text);
  // 174 × 107 dialog units with the dialog font's base units.
  EXPECT_GT(dlg.client.right, 174);
  // A horizontal dialog unit is a quarter of the font's base width and a vertical one an eighth of
  // its base height. With a base height of 16, for example, 107 units become 107 * 16 / 8 = 214
  // pixels, so a client of just 107 pixels would mean that the units were not converted.
  EXPECT_GT(dlg.client.bottom, 107);
}

TEST(Dialogs, ModalDisablesItsOwnerUntilItEnds) {
  HWND owner = CreateWindowEx(0, "LorvaneWindow", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                              nullptr, 0);
  bool disabled_inside = false;
  // A local class cannot use the enclosing function's local variables, so the owner and the
  // address of the flag go in through the constructor. The flag is borrowed and must outlive the
  // dialog's run.
  class Probe : public Dialog {
   public:
    Probe(HWND o, bool* flag) : Dialog(205, o), owner_(o), flag_(flag) {}
    BOOL OnInitDialog() override {
      *flag_ = !win::IsWindowEnabled(owner_);
      // Ends the dialog while it is still being initialised. DoModal must still return 5, and the
      // owner must already be disabled at this point for the flag to become true.
      EndDialog(5);
      return TRUE;
    }
    HWND owner_;
    bool* flag_;
  } dlg(owner, &disabled_inside);
  EXPECT_EQ(5, dlg.DoModal());
  EXPECT_TRUE(disabled_inside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// A parent that records owner-draw requests and commands from its children.
class Parent : public Window {
 public:
  // Gets one entry per draw request, so back() is the state at the latest painting. A test has to
  // render the window after a change before it reads this.
  std::vector<UINT> states;
  std::vector<std::pair<UINT, UINT>> commands;  // id, code
  // One brush serves every colour request for as long as the object lives. The handler hands it
  // out without giving up ownership, and the destructor deletes it.
  HBRUSH edit_brush = CreateSolidBrush(RGB(59, 59, 59));
  ~Parent() override { DeleteObject(edit_brush); }

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<Parent>(Window::GetMessageMap())
                                      .On(WM_DRAWITEM, &Parent::OnDrawItem)
                                      .On(WM_COMMAND, &Parent::OnCommandMessage)
                                      .On(WM_CTLCOLOREDIT, &Parent::OnCtlColorEdit)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnDrawItem(WPARAM, LPARAM lp) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    states.push_back(dis->itemState);
    // The selected state gets a colour of its own, so a test can recognise a pressed button from a
    // pixel as well as from the recorded state.
    FillSolidRect(dis->hDC, &dis->rcItem,
                  (dis->itemState & ODS_SELECTED) ? RGB(0, 120, 216) : RGB(75, 75, 75));
    return TRUE;
  }
  LRESULT OnCommandMessage(WPARAM wp, LPARAM) {
    // WM_COMMAND packs the control's id into the low word and the notification code into the high
    // word. A click on button 1025 is therefore stored as {1025, BN_CLICKED}.
    commands.emplace_back(LOWORD(wp), HIWORD(wp));
    return 0;
  }
  // WPARAM is the edit's drawing context and the returned brush fills its ground. The text
  // background is set to the brush's colour as well, otherwise the letters would stand in boxes of
  // another shade.
  LRESULT OnCtlColorEdit(WPARAM wp, LPARAM) {
    SetTextColor(reinterpret_cast<HDC>(wp), RGB(236, 236, 236));
    SetBkColor(reinterpret_cast<HDC>(wp), RGB(59, 59, 59));
    return reinterpret_cast<LRESULT>(edit_brush);
  }
};

TEST(Controls, OwnerDrawnButtonReportsItsStatesAndClicks) {
  Parent parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  HWND b = CreateWindowEx(0, "BUTTON", "Set", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 10,
                          10, 80, 26, parent.m_hWnd, 1025);
  ASSERT_NE(nullptr, b);
  RenderWindow(parent.m_hWnd);
  ASSERT_FALSE(parent.states.empty());
  // Masks out the two states of interest, so other bits such as the focus do not matter here.
  EXPECT_EQ(0u, parent.states.back() & (ODS_SELECTED | ODS_DISABLED));

  QWidget* w = WidgetOf(b);
  // The point is in the button's own coordinates and is the middle of its 80 by 26 pixels. With
  // the button at (10, 10), it is pixel (50, 23) of the parent's picture, which is read below.
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(40, 13));
  const QImage pressed = RenderWindow(parent.m_hWnd);
  EXPECT_TRUE(parent.states.back() & ODS_SELECTED);
  EXPECT_TRUE(parent.states.back() & ODS_FOCUS) << "a click gives the button the focus";
  EXPECT_EQ(qRgb(0, 120, 216), pressed.pixel(50, 23));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(40, 13));
  RenderWindow(parent.m_hWnd);
  EXPECT_FALSE(parent.states.back() & ODS_SELECTED);
  // Counted after the release: press and release together must give exactly one command.
  ASSERT_EQ(1u, parent.commands.size());
  EXPECT_EQ((std::pair<UINT, UINT>{1025, BN_CLICKED}), parent.commands[0]);

  // Pressed inside, released outside: no click.
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(40, 13));
  // (150, 60) lies outside the 80 by 26 button, yet the event is still delivered to the button's
  // widget, as it would be during a drag. The command count must stay at the one from the first
  // click.
  QTest::mouseMove(w, QPoint(150, 60));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(150, 60));
  EXPECT_EQ(1u, parent.commands.size());

  EnableWindow(b, false);
  RenderWindow(parent.m_hWnd);
  EXPECT_TRUE(parent.states.back() & ODS_DISABLED);
}

TEST(Controls, EditHonoursLimitPasswordStyleTextAndEnable) {
  Parent parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  HWND e = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                          120, 22, parent.m_hWnd, 1031);
  ASSERT_NE(nullptr, e);
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  SetFocus(e);
  // The edit's widget passes its focus on to an inner QLineEdit. Simulated keys go straight to the
  // widget they are given, so the test needs that inner one.
  auto* line = qobject_cast<QLineEdit*>(WidgetOf(e)->focusProxy());
  ASSERT_NE(nullptr, line);
  // Seven characters are typed against a limit of five, so the last two are dropped and "80801"
  // remains.
  QTest::keyClicks(line, "8080123");
  EXPECT_EQ("80801", GetWindowText(e));
  EXPECT_FALSE(parent.commands.empty());
  EXPECT_EQ((std::pair<UINT, UINT>{1031, EN_CHANGE}), parent.commands.back());

  SetWindowText(e, "10.0.0.1");
  EXPECT_EQ("10.0.0.1", GetWindowText(e)) << "the limit applies to typing only";
  SendMessage(e, EM_SETPASSWORDCHAR, '*', 0);
  EXPECT_EQ(QLineEdit::Password, line->echoMode());
  EnableWindow(e, false);
  EXPECT_FALSE(line->isEnabled());
  EXPECT_FALSE(IsWindowEnabled(e));

  // The parent's colour answer paints the edit; the two-pixel client edge frames it.
  EnableWindow(e, true);
  // A password character of zero switches back to plain text before the picture is taken.
  SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
  const QImage img = RenderWindow(parent.m_hWnd);
  // The edit covers x 10 to 129 and y 10 to 31. Pixel (120, 14) is inside the two-pixel edge and
  // to the right of the short text, so it shows the brush returned by OnCtlColorEdit.
  EXPECT_EQ(qRgb(59, 59, 59), img.pixel(10 + 110, 10 + 4));
  lorvane::test::SaveSnapshot("edit_control", img);
}

// A subclass paints the disabled look itself; the line editor then stays out of the picture.
WNDPROC g_edit_old = nullptr;
LRESULT DisabledPaint(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Takes over one case, painting while disabled. Every other message, including painting while
  // enabled, goes on to the old procedure at the end.
  if (m == WM_PAINT && !IsWindowEnabled(h)) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    FillSolidRect(dc, &r, RGB(38, 38, 38));
    SetTextColor(dc, RGB(104, 104, 104));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, GetWindowText(h), &r, DT_SINGLELINE | DT_VCENTER);
    EndPaint(h, &ps);
    return 0;
  }
  return CallWindowProc(g_edit_old, h, m, w, l);
}

TEST(Controls, EditSubclassCanPaintTheDisabledLook) {
  Parent parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 60}, nullptr, 0));
  HWND e = CreateWindowEx(0, "EDIT", "192.168.0.9", WS_CHILD | WS_VISIBLE, 10, 10, 150, 22,
                          parent.m_hWnd, 1029);
  g_edit_old = SetWindowProc(e, &DisabledPaint);
  QImage enabled = RenderWindow(parent.m_hWnd);
  // The edit ends at x 159, so x 155 is ground beyond the text. The same pixel is read before and
  // after disabling: first the parent's brush colour, then the subclass's fill.
  EXPECT_EQ(qRgb(59, 59, 59), enabled.pixel(155, 12));
  EnableWindow(e, false);
  QImage disabled = RenderWindow(parent.m_hWnd);
  EXPECT_EQ(qRgb(38, 38, 38), disabled.pixel(155, 12));
  lorvane::test::SaveSnapshot("edit_disabled_subclass", disabled);
}

// Owner-drawn popup: measured and drawn by the owner, chosen by key or mnemonic.
class MenuOwner : public Window {
 public:
  int measured = 0;
  int drawn = 0;
  std::vector<UINT> commands;
  std::vector<int> menuchars;
  // Returned unchanged for WM_MENUCHAR: the low word names an item and the high word says what to
  // do with it. Zero asks for no action.
  LRESULT menuchar_answer = 0;

 protected:
  const MessageMap* GetMessageMap() const override {
    // Command ids 32772 and 32773, both ends included, go to OnCmd with the id as argument, so the
    // tests can tell which item was chosen.
    static const MessageMap map = MessageMapOf<MenuOwner>(Window::GetMessageMap())
                                      .On(WM_MEASUREITEM, &MenuOwner::OnMeasure)
                                      .On(WM_DRAWITEM, &MenuOwner::OnDraw)
                                      .On(WM_MENUCHAR, &MenuOwner::OnMenuChar)
                                      .OnCommandRange(32772, 32773, &MenuOwner::OnCmd)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnMeasure(WPARAM, LPARAM lp) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    m->itemWidth = 170;
    m->itemHeight = 25;
    ++measured;
    return TRUE;
  }
  LRESULT OnDraw(WPARAM, LPARAM lp) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    FillSolidRect(d->hDC, &d->rcItem,
                  (d->itemState & ODS_SELECTED) ? RGB(0, 120, 216) : RGB(85, 85, 85));
    ++drawn;
    return TRUE;
  }
  LRESULT OnMenuChar(WPARAM wp, LPARAM) {
    menuchars.push_back(LOWORD(wp));
    return menuchar_answer;
  }
  void OnCmd(UINT id) { commands.push_back(id); }
};

// Rebuilds the first submenu of a loaded menu with owner-drawn items that keep their command ids.
// The item data is the position plus one, so it is not zero for the first item. The loaded menu is
// destroyed together with its submenu, so the ids must be copied before that. The caller destroys
// the returned menu.
HMENU OwnerDrawnCopyOf(int id) {
  HMENU loaded = LoadMenu(id);
  HMENU popup = GetSubMenu(loaded, 0);
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    AppendMenu(menu, MF_OWNERDRAW, GetMenuItemID(popup, i), reinterpret_cast<const char*>(i + 1));
  }
  DestroyMenu(loaded);
  return menu;
}

TEST(Menus, OwnerDrawnPopupReportsTheChoiceAsCommand) {
  MenuOwner owner;
  ASSERT_TRUE(
      owner.CreateEx(0, nullptr, "o", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  HMENU menu = OwnerDrawnCopyOf(199);
  QImage seen;
  // TrackPopupMenuEx does not return until the menu closes, so the keys are scheduled beforehand
  // and arrive from inside its loop.
  QTimer::singleShot(50, [&] {
    HWND popup = GetTrackedMenuWindow();
    ASSERT_NE(nullptr, popup);
    // With nothing highlighted at first, one Down reaches item 32772 and the second reaches 32773,
    // the command expected below.
    QTest::keyClick(WidgetOf(popup), Qt::Key_Down);
    QTest::keyClick(WidgetOf(popup), Qt::Key_Down);
    // Rendered before Return is sent, because that key closes the popup.
    seen = RenderWindow(popup);
    QTest::keyClick(WidgetOf(popup), Qt::Key_Return);
  });
  EXPECT_TRUE(TrackPopupMenuEx(menu, TPM_LEFTBUTTON, 40, 40, owner.m_hWnd, nullptr));
  ProcessEvents(10);
  EXPECT_EQ((std::vector<UINT>{32773}), owner.commands);
  // One measuring request for each of the two items.
  EXPECT_EQ(2, owner.measured);
  EXPECT_GT(owner.drawn, 0);
  ASSERT_FALSE(seen.isNull());
  lorvane::test::SaveSnapshot("popup_menu", seen);
  DestroyMenu(menu);
}

TEST(Menus, TypedCharacterGoesToTheOwnerAsMenuChar) {
  MenuOwner owner;
  ASSERT_TRUE(
      owner.CreateEx(0, nullptr, "o", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  // Low word 0 is the item's position and the high word asks to execute it. The typed letter
  // therefore runs the first item, and command 32772 must follow.
  owner.menuchar_answer = MAKELRESULT(0, MNC_EXECUTE);
  HMENU menu = OwnerDrawnCopyOf(199);
  QTimer::singleShot(50, [&] {
    if (HWND popup = GetTrackedMenuWindow())
      QTest::keyClick(WidgetOf(popup), Qt::Key_O);
  });
  TrackPopupMenuEx(menu, TPM_LEFTBUTTON, 40, 40, owner.m_hWnd, nullptr);
  ProcessEvents(10);
  ASSERT_EQ(1u, owner.menuchars.size());
  // Lower-cased first, so the check accepts the letter in either case.
  EXPECT_EQ('o', std::tolower(owner.menuchars[0]));
  EXPECT_EQ((std::vector<UINT>{32772}), owner.commands);
  DestroyMenu(menu);
}

TEST(Menus, EscapeClosesWithoutACommand) {
  MenuOwner owner;
  ASSERT_TRUE(
      owner.CreateEx(0, nullptr, "o", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  HMENU loaded = LoadMenu(300);
  QTimer::singleShot(50, [&] {
    if (HWND popup = GetTrackedMenuWindow())
      QTest::keyClick(WidgetOf(popup), Qt::Key_Escape);
  });
  // The submenu belongs to the loaded menu, so destroying that one at the end covers both. A
  // cancelled menu is expected to make the call return false.
  EXPECT_FALSE(TrackPopupMenuEx(GetSubMenu(loaded, 0), 0, 10, 10, owner.m_hWnd, nullptr));
  ProcessEvents(10);
  EXPECT_TRUE(owner.commands.empty());
  DestroyMenu(loaded);
}

}  // namespace

namespace {

// The settings form's template as a plain child dialog, coloured as the skin colours statics
// and edits (the skinned classes are not attached here).
class FormHost : public win::Dialog {
 public:
  FormHost() : Dialog(106) {}
  // The handlers below return these two brushes without handing over ownership, so they must stay
  // alive while the form can still be painted.
  HBRUSH panel = win::CreateSolidBrush(win::RGB(38, 38, 38));
  HBRUSH edit = win::CreateSolidBrush(win::RGB(59, 59, 59));
  ~FormHost() override {
    win::DeleteObject(panel);
    win::DeleteObject(edit);
  }

 protected:
  const win::MessageMap* GetMessageMap() const override {
    static const win::MessageMap map = win::MessageMapOf<FormHost>(Dialog::GetMessageMap())
                                           .On(win::WM_CTLCOLORSTATIC, &FormHost::OnStatic)
                                           .On(win::WM_CTLCOLOREDIT, &FormHost::OnEdit)
                                           .On(win::WM_CTLCOLORDLG, &FormHost::OnDlg)
                                           .Build();
    return &map;
  }

 private:
  win::LRESULT OnStatic(win::WPARAM wp, win::LPARAM) {
    win::SetTextColor(reinterpret_cast<win::HDC>(wp), win::RGB(236, 236, 236));
    win::SetBkColor(reinterpret_cast<win::HDC>(wp), win::RGB(38, 38, 38));
    return reinterpret_cast<win::LRESULT>(panel);
  }
  win::LRESULT OnEdit(win::WPARAM wp, win::LPARAM) {
    win::SetTextColor(reinterpret_cast<win::HDC>(wp), win::RGB(236, 236, 236));
    win::SetBkColor(reinterpret_cast<win::HDC>(wp), win::RGB(59, 59, 59));
    return reinterpret_cast<win::LRESULT>(edit);
  }
  // Only the ground matters for the dialog itself. Returning the same brush as for the static
  // texts makes the labels blend into the panel.
  win::LRESULT OnDlg(win::WPARAM, win::LPARAM) { return reinterpret_cast<win::LRESULT>(panel); }
};

TEST(Dialogs, ChildFormFromTemplate106HasItsControlsById) {
  using namespace win;
  HWND host =
      CreateWindowEx(0, "LorvaneWindow", "host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 640, nullptr, 0);
  FormHost form;
  ASSERT_TRUE(form.Create(106, host));
  EXPECT_TRUE(IsChild(host, form.m_hWnd));
  for (int id : {1002, 1036, 1029, 1005, 1030, 1039, 1043, 1025, 1024, 200}) {
    SCOPED_TRACE(id);
    EXPECT_NE(nullptr, form.GetDlgItem(id));
  }
  EXPECT_FALSE(IsWindowVisible(form.GetDlgItem(200))) << "the separator marker stays hidden";
  EXPECT_EQ("Use the following IP address", GetWindowText(form.GetDlgItem(1036)));
  EXPECT_TRUE(GetWindowLong(form.GetDlgItem(1043), GWL_STYLE) & ES_PASSWORD);
  SetWindowText(form.GetDlgItem(1029), "192.168.0.10");
  const QImage img = RenderWindow(host);
  lorvane::test::SaveSnapshot("form_106_plain_controls", img);
  RECT r{};
  GetClientRect(form.m_hWnd, &r);
  EXPECT_GT(r.right, 192);
  EXPECT_GT(r.bottom, 380);
  // Takes the child form down with its host while form and its brushes still exist.
  DestroyWindow(host);
}

}  // namespace

namespace {

// The owner injects a Down key when the menu opens (as the list's menu handling does); the
// key reaches the open menu, not the owner.
class InjectingOwner : public win::Window {
 public:
  std::vector<win::UINT> commands;
  win::HMENU init_menu = nullptr;
  int owner_keys = 0;

 protected:
  const win::MessageMap* GetMessageMap() const override {
    static const win::MessageMap map =
        win::MessageMapOf<InjectingOwner>(Window::GetMessageMap())
            .On(win::WM_INITMENUPOPUP, &InjectingOwner::OnInitMenuPopup)
            .On(win::WM_KEYDOWN, &InjectingOwner::OnKeyDown)
            .OnCommandRange(32772, 32773, &InjectingOwner::OnCmd)
            .Build();
    return &map;
  }

 private:
  win::LRESULT OnInitMenuPopup(win::WPARAM wp, win::LPARAM) {
    init_menu = reinterpret_cast<win::HMENU>(wp);
    // The press and its release go into the input stream, not to a particular window, so who
    // receives them depends on who is taking input. Sending the release as well keeps the key from
    // staying down.
    win::keybd_event(win::VK_DOWN, 0, 0, 0);
    win::keybd_event(win::VK_DOWN, 0, win::KEYEVENTF_KEYUP, 0);
    return 0;
  }
  win::LRESULT OnKeyDown(win::WPARAM, win::LPARAM) {
    ++owner_keys;
    return 0;
  }
  void OnCmd(win::UINT id) { commands.push_back(id); }
};

TEST(Menus, InjectedKeysGoToTheOpenMenu) {
  using namespace win;
  InjectingOwner owner;
  ASSERT_TRUE(
      owner.CreateEx(0, nullptr, "o", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  // With the focus on the owner, an injected key that missed the menu would arrive in OnKeyDown
  // and be counted in owner_keys.
  SetFocus(owner.m_hWnd);
  HMENU loaded = LoadMenu(199);
  HMENU popup = GetSubMenu(loaded, 0);
  // -2 is no item position, so the later check for 0 cannot succeed if the timer did not run.
  int highlighted = -2;
  QTimer::singleShot(60, [&] {
    // By now the injected Down must have moved the highlight to position 0. Return then picks that
    // item, which gives command 32772.
    highlighted = GetMenuHighlighted(popup);
    if (HWND w = GetTrackedMenuWindow())
      QTest::keyClick(WidgetOf(w), Qt::Key_Return);
  });
  TrackPopupMenuEx(popup, TPM_LEFTBUTTON, 30, 30, owner.m_hWnd, nullptr);
  lorvane::test::ProcessEvents(10);
  EXPECT_EQ(popup, owner.init_menu);
  EXPECT_EQ(0, highlighted);
  EXPECT_EQ((std::vector<UINT>{32772}), owner.commands);
  EXPECT_EQ(0, owner.owner_keys);
  DestroyMenu(loaded);
}

}  // namespace

namespace {

class KeyedBox : public win::Dialog {
 public:
  KeyedBox() : Dialog(205) {}
  // Has to be set before DoModal, because the timer started in OnInitDialog reads it when it
  // fires.
  int key = 0;
  BOOL OnInitDialog() override {
    // Delays the key until the modal loop is running. The lambda holds this, so the box must
    // outlive the timer, which it does as a local that is still waiting in DoModal.
    QTimer::singleShot(10, [this] {
      QWidget* w = win::WidgetOf(GetDlgItem(win::IDOK));
      // Return presses the focused button, so the focus is put on OK first.
      win::SetFocus(GetDlgItem(win::IDOK));
      QTest::keyClick(w, static_cast<Qt::Key>(key));
    });
    return TRUE;
  }
};

TEST(Dialogs, EscapeCancelsAndEnterPressesTheFocusedButton) {
  KeyedBox esc;
  esc.key = Qt::Key_Escape;
  EXPECT_EQ(win::IDCANCEL, esc.DoModal());
  KeyedBox enter;
  enter.key = Qt::Key_Return;
  EXPECT_EQ(win::IDOK, enter.DoModal());
}

}  // namespace

namespace {

// A click whose handler destroys the window that holds the button (as closing a box does).
class SelfClosing : public win::Window {
 public:
  bool destroyed = false;

 protected:
  const win::MessageMap* GetMessageMap() const override {
    static const win::MessageMap map = win::MessageMapOf<SelfClosing>(Window::GetMessageMap())
                                           .OnCommand(9, &SelfClosing::OnClose)
                                           .On(win::WM_DESTROY, &SelfClosing::OnDestroy)
                                           .Build();
    return &map;
  }

 private:
  // Destroys the parent, and the button with it, while the button's own mouse release is still
  // being handled. Nothing that runs after the notification may use the button's window again.
  void OnClose() { DestroyWindow(); }
  win::LRESULT OnDestroy(win::WPARAM, win::LPARAM) {
    destroyed = true;
    return 0;
  }
};

TEST(Controls, ClickHandlerMayDestroyTheButtonsWindow) {
  using namespace win;
  SelfClosing w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_POPUP | WS_VISIBLE, RECT{0, 0, 120, 60}, nullptr, 0));
  HWND b = CreateWindowEx(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, w.m_hWnd, 9);
  // Fetched before the click and not used after it, because the widget may be gone by then.
  QWidget* widget = WidgetOf(b);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10));
  lorvane::test::ProcessEvents(10);
  EXPECT_TRUE(w.destroyed);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(nullptr, w.m_hWnd);
  // Pressing the button captures the mouse. The capture must not outlive a window that disappears
  // in the middle of its click.
  EXPECT_EQ(nullptr, GetCapture());
}

}  // namespace
