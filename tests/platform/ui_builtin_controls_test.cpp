// The built-in edit, button, static, header and list-view windows answer their messages as
// the program relies on: the returned values, the state a message leaves behind and the
// notifications their parent receives. Offscreen, one parent window per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;

// Records the notification codes its children send (WM_COMMAND and WM_NOTIFY) and answers
// the list's text requests with "r<row>c<column>".
class Parent : public Window {
 public:
  std::vector<UINT> commands;  // notification codes of WM_COMMAND
  std::vector<UINT> notifies;  // codes of WM_NOTIFY but the text requests

  bool Make() { return lorvane::test::OpenPopup(*this, 400, 300); }
  HWND Child(const char* cls, const char* text, DWORD style, int id) {
    // Every child gets the same rectangle, 300 by 200 at (10, 10), so several children of one
    // parent overlap.
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 200, m_hWnd,
                          id);
  }

 protected:
  const MessageMap* GetMessageMap() const override {
    // Built once and shared by every Parent; it is chained to the base map, so the other messages
    // keep the handling of Window.
    static const MessageMap map = MessageMapOf<Parent>(Window::GetMessageMap())
                                      .On(WM_COMMAND, &Parent::OnCommandMessage)
                                      .On(WM_NOTIFY, &Parent::OnNotifyMessage)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnCommandMessage(WPARAM wp, LPARAM) {
    // The control's id in the low word is dropped, so a test with two children tells their codes
    // apart only by order and kind.
    commands.push_back(HIWORD(wp));
    return 0;
  }
  LRESULT OnNotifyMessage(WPARAM, LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    // Text requests are answered but not recorded: how often the list asks is its own affair and
    // would blur the counts.
    if (hdr->code != LVN_GETDISPINFO) {
      notifies.push_back(hdr->code);
      return 0;
    }
    auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
    const std::string t =
        "r" + std::to_string(di->item.iItem) + "c" + std::to_string(di->item.iSubItem);
    // Cuts the text to the asker's buffer and ends it with a zero: with 5 bytes, row 42 column 1
    // gives "r42c" instead of "r42c1".
    std::snprintf(di->item.pszText, static_cast<std::size_t>(di->item.cchTextMax), "%s", t.c_str());
    return 0;
  }
};

int Count(const std::vector<UINT>& codes, UINT code) {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

TEST(BuiltinEdit, TextSelectionLimitAndStyleMessages) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  const HWND edit = parent.Child("EDIT", "hello", ES_AUTOHSCROLL, 101);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(parent.commands.empty()) << "the first text is no change";

  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 5);
  char buf[4] = {};
  // The buffer's 4 bytes hold three letters and the zero; the returned length leaves the zero out.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)), 3);
  EXPECT_STREQ(buf, "hel");
  // With no room even for the zero, nothing is copied and the answer is 0.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buf)), 0);

  EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello")), TRUE);
  EXPECT_EQ(Count(parent.commands, EN_CHANGE), 0) << "an equal text changes nothing";
  EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("h\xc3\xa9llo")), TRUE);
  EXPECT_EQ(Count(parent.commands, EN_CHANGE), 1);
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 6) << "UTF-8 bytes";

  struct Sel {
    int start, end;          // EM_SETSEL
    int got_start, got_end;  // EM_GETSEL afterwards
  };
  // Positions count characters, not bytes: the text is now 6 bytes long, yet its end is 5. An end
  // of -1 or one past the text becomes that end, so {0, 99} reads back as 0 to 5. A start of -1
  // leaves nothing selected, here with both ends at 5.
  const Sel sels[] = {{1, 3, 1, 3}, {2, -1, 2, 5}, {0, 99, 0, 5}, {-1, 0, 5, 5}};
  for (const Sel& s : sels) {
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(s.start), s.end);
    // Start comes back in the low word and end in the high word, so 1 to 3 is 0x00030001.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(s.got_start, s.got_end))
        << s.start << ", " << s.end;
  }

  EXPECT_EQ(SendMessage(edit, EM_LIMITTEXT, 8, 0), 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 8);
  SendMessage(edit, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 32767) << "0 lifts the limit";

  // The read-only and password states are checked through the window's style bits, which have to
  // follow the messages both ways for read-only.
  EXPECT_EQ(SendMessage(edit, EM_SETREADONLY, TRUE, 0), TRUE);
  EXPECT_NE(StyleOf(edit) & ES_READONLY, 0u);
  EXPECT_EQ(SendMessage(edit, EM_SETREADONLY, FALSE, 0), TRUE);
  EXPECT_EQ(StyleOf(edit) & ES_READONLY, 0u);
  EXPECT_EQ(SendMessage(edit, EM_SETPASSWORDCHAR, '*', 0), 0);
  EXPECT_NE(StyleOf(edit) & ES_PASSWORD, 0u);
  // Tells a dialog to leave typed characters and arrow keys to the edit, and that its text can be
  // selected with EM_SETSEL.
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0),
            static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS));
  EXPECT_EQ(SendMessage(edit, WM_ERASEBKGND, 0, 0), 1);
}

TEST(BuiltinEdit, TellsTheParentOfFocus) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  const HWND edit = parent.Child("EDIT", "", WS_TABSTOP, 101);
  const HWND other = parent.Child("BUTTON", "other", BS_PUSHBUTTON, 102);
  // The window's activation may move the focus meanwhile; what counts is the last word.
  SetFocus(edit);
  lorvane::test::ProcessEvents();
  ASSERT_EQ(GetFocus(), edit);
  ASSERT_FALSE(parent.commands.empty());
  EXPECT_EQ(parent.commands.back(), EN_SETFOCUS);
  // Drops whatever activation caused so far, so that the second half can demand an exact list.
  parent.commands.clear();
  SetFocus(other);
  lorvane::test::ProcessEvents();
  // Only the edit speaks here: the button that gains the focus was made without BS_NOTIFY.
  EXPECT_EQ(parent.commands, std::vector<UINT>{EN_KILLFOCUS});
}

TEST(BuiltinButton, ClicksCheckStatesAndStyle) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  const HWND box = parent.Child("BUTTON", "three", BS_AUTO3STATE, 102);
  // One full round from the unchecked start: the third click brings the box back to where it
  // began.
  const LRESULT expected[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
  for (LRESULT check : expected) {
    SendMessage(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), check);
  }
  EXPECT_EQ(Count(parent.commands, BN_CLICKED), 3);

  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(box, BM_SETSTATE, TRUE, 0);
  // BM_GETSTATE mixes the check state with other bits, such as the focus, so the test masks out
  // the two it set.
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & (BST_CHECKED | BST_PUSHED),
            static_cast<LRESULT>(BST_CHECKED | BST_PUSHED));
  SendMessage(box, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  // Space pressed and let go clicks, as the mouse does.
  parent.commands.clear();
  SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
  // Looked at between the two keys, since letting go ends the pressed state.
  EXPECT_NE(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessage(box, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(Count(parent.commands, BN_CLICKED), 1);

  // Only the low word of the style is replaced, so the three-state box becomes a two-state one and
  // remains a child window.
  SendMessage(box, BM_SETSTYLE, BS_AUTOCHECKBOX, FALSE);
  EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX));
  EXPECT_NE(StyleOf(box) & WS_CHILD, 0u) << "the high word stays";
  EXPECT_EQ(SendMessage(box, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON));
}

TEST(BuiltinButton, FocusNotificationsOnlyWithBsNotify) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  const HWND plain = parent.Child("BUTTON", "plain", BS_PUSHBUTTON, 103);
  const HWND notify = parent.Child("BUTTON", "notify", BS_PUSHBUTTON | BS_NOTIFY, 104);
  for (HWND b : {plain, notify}) {
    // The messages are sent directly instead of moving the real focus, so window activation cannot
    // add or swallow a notification. Both buttons get the same pair, but the expected list holds
    // just one pair, that of the BS_NOTIFY button.
    SendMessage(b, WM_SETFOCUS, 0, 0);
    SendMessage(b, WM_KILLFOCUS, 0, 0);
  }
  EXPECT_EQ(parent.commands, (std::vector<UINT>{BN_SETFOCUS, BN_KILLFOCUS}));
}

TEST(BuiltinButtonAndStatic, WhichOnesLetTheMouseThrough) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  struct Case {
    const char* cls;
    DWORD style;
    LRESULT hit;
  };
  // HTTRANSPARENT passes the mouse on to the window beneath. A group box must do so or it would
  // cover the controls it frames, and a static takes the mouse only when SS_NOTIFY asks for
  // clicks.
  const Case cases[] = {
      {"BUTTON", BS_GROUPBOX, HTTRANSPARENT},
      {"BUTTON", BS_PUSHBUTTON, HTCLIENT},
      {"STATIC", SS_LEFT, HTTRANSPARENT},
      {"STATIC", SS_LEFT | SS_NOTIFY, HTCLIENT},
  };
  for (const Case& c : cases) {
    const HWND w = parent.Child(c.cls, "x", c.style, 105);
    RECT r{};
    GetWindowRect(w, &r);
    // WM_NCHITTEST takes screen coordinates, hence the window rectangle; the point lies 2 pixels
    // inside its corner.
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(r.left + 2, r.top + 2)), c.hit)
        << c.cls << " " << c.style;
    // The cases share one rectangle and one id, so each window goes before the next is made.
    DestroyWindow(w);
  }
}

// A header of three items "a", "b", "c" of 50 pixels each.
HWND MakeHeader(Parent& parent, DWORD style = 0) {
  const HWND h = parent.Child(WC_HEADER, "", HDS_BUTTONS | style, 106);
  for (const char* text : {"a", "b", "c"}) {
    HDITEM it;
    // Only the fields named in the mask are filled in.
    it.mask = HDI_TEXT | HDI_WIDTH;
    // The field is not const because queries write through it; inserting only reads the text.
    it.pszText = const_cast<char*>(text);
    it.cxy = 50;
    // Inserting at the current count appends, so "a", "b" and "c" get indexes 0, 1 and 2 and span
    // 0 to 50, 50 to 100 and 100 to 150.
    Header_InsertItem(h, Header_GetItemCount(h), &it);
  }
  return h;
}

TEST(BuiltinHeader, OrderFocusAndItems) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  const HWND h = MakeHeader(parent);
  EXPECT_EQ(SendMessage(h, HDM_GETITEMCOUNT, 0, 0), 3);

  // Each entry is the index of the item shown at that position: "c" first, then "a", then "b".
  const int order[] = {2, 0, 1};
  EXPECT_EQ(SendMessage(h, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)), TRUE);
  int got[3] = {};
  EXPECT_EQ(SendMessage(h, HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(got)), FALSE)
      << "the count must match";
  EXPECT_EQ(SendMessage(h, HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(got)), TRUE);
  EXPECT_EQ(std::vector<int>(got, got + 3), std::vector<int>(order, order + 3));
  // Position 0 shows item 2, the first entry of the order just set.
  EXPECT_EQ(SendMessage(h, HDM_ORDERTOINDEX, 0, 0), 2);
  // Item 0 appears twice and item 2 not at all, so this is no permutation and must be refused.
  const int bad[] = {0, 0, 1};
  EXPECT_EQ(SendMessage(h, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)), FALSE);

  // There is no item 7; the refused call is followed by a valid one, which sets the focus the
  // deletion below relies on.
  EXPECT_EQ(SendMessage(h, HDM_SETFOCUSEDITEM, 0, 7), FALSE);
  EXPECT_EQ(SendMessage(h, HDM_SETFOCUSEDITEM, 0, 2), TRUE);
  EXPECT_EQ(SendMessage(h, HDM_GETFOCUSEDITEM, 0, 0), 2);
  // Removing "a" shifts the rest down: "b" becomes 0 and the focused "c" goes from 2 to 1.
  EXPECT_EQ(SendMessage(h, HDM_DELETEITEM, 0, 0), TRUE);
  EXPECT_EQ(SendMessage(h, HDM_GETFOCUSEDITEM, 0, 0), 1) << "the focus moves down with its item";
  EXPECT_EQ(SendMessage(h, HDM_DELETEITEM, 5, 0), FALSE);

  char text[8] = {};
  HDITEM it;
  it.mask = HDI_TEXT | HDI_WIDTH;
  it.pszText = text;
  it.cchTextMax = sizeof text;
  // Index 1 is now "c", with its width untouched by the deletion.
  EXPECT_EQ(SendMessage(h, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&it)), TRUE);
  EXPECT_STREQ(text, "c");
  EXPECT_EQ(it.cxy, 50);
  EXPECT_EQ(SendMessage(h, HDM_GETITEM, 9, reinterpret_cast<LPARAM>(&it)), FALSE);

  HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
  // Setting returns the list held before: none at first, then the test's own when it is taken
  // away. It is detached before it is destroyed, so the header never holds a dead handle.
  EXPECT_EQ(SendMessage(h, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)), 0);
  EXPECT_EQ(SendMessage(h, HDM_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images));
  EXPECT_EQ(SendMessage(h, HDM_SETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images));
  ImageList_Destroy(images);
}

TEST(BuiltinHeader, LayoutHitTestAndKeys) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  for (DWORD style : {DWORD{0}, HDS_HIDDEN}) {
    const HWND h = MakeHeader(parent, style);
    // The area starts at 10 so that a header placed at 0 would show up. The header writes its own
    // place into pos and lowers the area's top by its height; a hidden one has height 0 and leaves
    // the top at 10.
    RECT area{0, 10, 300, 200};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    EXPECT_EQ(SendMessage(h, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)), TRUE);
    EXPECT_EQ(pos.hwnd, h);
    EXPECT_EQ(pos.y, 10);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(area.top, 10 + pos.cy);
    if (style == HDS_HIDDEN)
      EXPECT_EQ(pos.cy, 0);
    else
      EXPECT_GT(pos.cy, 8);
    // Both pointers in it are null, which must give FALSE and not a crash.
    HDLAYOUT empty{};
    EXPECT_EQ(SendMessage(h, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&empty)), FALSE);
    DestroyWindow(h);
  }

  const HWND h = MakeHeader(parent);
  HDHITTESTINFO info;
  // With 50 pixels an item, x = 75 falls in the second one.
  info.pt = POINT{75, 5};
  EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), 1);
  EXPECT_EQ(info.iItem, 1);
  EXPECT_NE(info.flags & HHT_ONHEADER, 0u);
  EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, 0), -1);
  RECT r{};
  EXPECT_EQ(SendMessage(h, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), TRUE);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 150);

  // The dialog passes the pending key along with its question. For Enter the header claims all
  // keys, as the dialog would otherwise take it for its default button; without a key it asks for
  // the arrows alone.
  MSG enter{};
  enter.wParam = VK_RETURN;
  EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)),
            static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTALLKEYS));
  EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTARROWS));
  // The keys walk the items in display order; Enter clicks the one they stand on.
  SendMessage(h, WM_SETFOCUS, 0, 0);
  // Gaining the focus with no item chosen starts at item 0; End then goes to 2 and Left back to 1.
  // The items were not reordered, so display order and index agree.
  EXPECT_EQ(SendMessage(h, HDM_GETFOCUSEDITEM, 0, 0), 0);
  SendMessage(h, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(SendMessage(h, HDM_GETFOCUSEDITEM, 0, 0), 2);
  SendMessage(h, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(SendMessage(h, HDM_GETFOCUSEDITEM, 0, 0), 1);
  parent.notifies.clear();
  SendMessage(h, WM_KEYDOWN, VK_RETURN, 0);
  SendMessage(h, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  // Exact and in order: one click from Enter, then one from the right button, with nothing else in
  // between.
  EXPECT_EQ(parent.notifies, (std::vector<UINT>{HDN_ITEMCLICK, NM_RCLICK}));
}

TEST(BuiltinList, ItemTextStateColoursAndStyles) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  // With LVS_OWNERDATA the list stores no texts: it knows the row count and asks the parent for
  // each text, so the "r7c0" texts below come from Parent.
  const HWND list = parent.Child(WC_LISTVIEW, "", LVS_REPORT | LVS_OWNERDATA, 107);
  LVCOLUMN col{};
  col.mask = LVCF_WIDTH | LVCF_TEXT;
  col.cx = 100;
  col.pszText = const_cast<char*>("one");
  ListView_InsertColumn(list, 0, &col);
  ListView_InsertColumn(list, 1, &col);
  EXPECT_EQ(SendMessage(list, LVM_SETITEMCOUNT, 100, 0), TRUE);
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 100);

  char buf[5] = {};
  LVITEM it{};
  it.iSubItem = 1;
  it.pszText = buf;
  it.cchTextMax = sizeof buf;
  // The row travels in wParam and the column in the item. The result is the length copied, 4 of
  // the 5 characters, as the last byte holds the zero.
  EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 42, reinterpret_cast<LPARAM>(&it)), 4);
  EXPECT_STREQ(buf, "r42c") << "cut to the buffer";
  it.cchTextMax = 0;
  EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 42, reinterpret_cast<LPARAM>(&it)), 0);

  LVITEM set{};
  set.state = LVIS_SELECTED;
  set.stateMask = LVIS_SELECTED;
  // One row changing state must give a single LVN_ITEMCHANGED.
  EXPECT_EQ(SendMessage(list, LVM_SETITEMSTATE, 7, reinterpret_cast<LPARAM>(&set)), TRUE);
  EXPECT_EQ(Count(parent.notifies, LVN_ITEMCHANGED), 1);
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  // The search begins after the given row, so -1 lets it include row 0.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 7);
  char text[16] = {};
  LVITEM get{};
  get.mask = LVIF_STATE | LVIF_TEXT;
  get.iItem = 7;
  // Asks for the focus too, so the check also proves that selecting a row does not focus it.
  get.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)), TRUE);
  EXPECT_EQ(get.state, LVIS_SELECTED);
  EXPECT_STREQ(text, "r7c0");
  // Rows run from 0 to 99, so 100 is the first that does not exist.
  get.iItem = 100;
  EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)), FALSE);

  // Returns the earlier mark, and -1 means there was none.
  EXPECT_EQ(SendMessage(list, LVM_SETSELECTIONMARK, 0, 3), -1);
  EXPECT_EQ(SendMessage(list, LVM_SETSELECTIONMARK, 0, 5), 3) << "the mark it had";
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), 5);
  EXPECT_EQ(SendMessage(list, LVM_ENSUREVISIBLE, 100, FALSE), FALSE);
  EXPECT_EQ(SendMessage(list, LVM_ENSUREVISIBLE, 99, FALSE), TRUE);
  // A hundred rows do not fit in 200 pixels, so showing the last one must have scrolled the list.
  EXPECT_GT(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);

  struct Colour {
    UINT set, get;
  };
  const Colour colours[] = {{LVM_SETBKCOLOR, LVM_GETBKCOLOR},
                            {LVM_SETTEXTCOLOR, LVM_GETTEXTCOLOR},
                            {LVM_SETTEXTBKCOLOR, LVM_GETTEXTBKCOLOR}};
  // Each pair gets a new value, (1,2,3), (2,3,4) and (3,4,5), so a getter that returns an earlier
  // colour fails.
  COLORREF value = RGB(1, 2, 3);
  for (const Colour& c : colours) {
    EXPECT_EQ(SendMessage(list, c.set, 0, static_cast<LPARAM>(value)), TRUE);
    EXPECT_EQ(SendMessage(list, c.get, 0, 0), static_cast<LRESULT>(value)) << c.get;
    value += RGB(1, 1, 1);
  }

  const HWND header = ListView_GetHeader(list);
  // A mask of 0 means the value replaces all extended styles. The list hands the drag option on to
  // its header, and the result is the styles from before.
  EXPECT_EQ(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_HEADERDRAGDROP), 0);
  EXPECT_NE(StyleOf(header) & HDS_DRAGDROP, 0u);
  // Here the mask limits the change to the one bit, and the value 0 clears it.
  EXPECT_EQ(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, 0),
            static_cast<LRESULT>(LVS_EX_HEADERDRAGDROP));
  EXPECT_EQ(StyleOf(header) & HDS_DRAGDROP, 0u);
  EXPECT_EQ(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0);

  // A small image list as tall as a row sets the row height.
  HIMAGELIST tall = ImageList_Create(1, 40, ILC_COLOR24, 1, 1);
  EXPECT_EQ(SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(tall)), 0);
  EXPECT_EQ(SendMessage(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(tall));
  // The small and state lists are kept apart: setting one leaves the other empty.
  EXPECT_EQ(SendMessage(list, LVM_GETIMAGELIST, LVSIL_STATE, 0), 0);
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.bottom - row.top, 40);
  EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0),
            static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
  // The list goes first because it still refers to the image list.
  DestroyWindow(list);
  ImageList_Destroy(tall);
}

}  // namespace
