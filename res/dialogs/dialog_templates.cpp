#include "res/dialogs/dialog_templates.h"

#include <algorithm>

#include "win/constants.h"

namespace lorvane::res {
namespace {

using namespace win;

// Contains WS_VISIBLE, so an item that must start hidden spells out WS_CHILD by itself, as item
// 200 does.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kLabel = kChild | SS_LEFT;
constexpr std::uint32_t kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// BS_RADIOBUTTON does not move its mark on a click as the automatic style does; the mark has to be
// set and cleared by code. WS_GROUP is added to the button that begins a set.
constexpr std::uint32_t kRadio = kChild | WS_TABSTOP | BS_RADIOBUTTON;
// Owner-drawn buttons get no standard face: the parent is asked to paint them, and the item's text
// is only the caption available for that.
constexpr std::uint32_t kPush = kChild | WS_TABSTOP | BS_OWNERDRAW;
constexpr std::uint32_t kGroup = kChild | BS_GROUPBOX;
constexpr std::uint32_t kEdge = WS_EX_CLIENTEDGE;

// Function-local static, so the table exists before its first use whatever the start-up order. It
// must stay const: adding a row could move the others and break pointers already handed out.
const std::vector<DialogTemplate>& Templates() {
  // Rows are filled by position, so a field inserted into the structs shifts the values after it.
  // Coordinates are dialog units, not pixels: with base units of 6 x 13, a width of 192 becomes
  // 192 * 6 / 4 = 288 pixels. In form 106 the group boxes must follow the rows they enclose: 1016
  // spans 2 to 136 and 1017 spans 137 to 223, so moving a row down means moving the boxes and
  // everything below.
  static const std::vector<DialogTemplate> t = {
      // Main window: a skinned pop-up frame that sizes itself; children are made at run time.
      {102,
       WS_POPUP | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN |
           DS_SETFONT,
       0,
       0,
       0,
       666,
       412,
       "Lorvane ver1.0.1",
       "",
       8,
       {}},
      // Device panel: the list is created by the panel.
      {104, WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL | DS_SETFONT, 0, 0, 0, 460, 380, "", "", 8, {}},
      // Network settings form.
      {106,
       WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT,
       0,
       0,
       0,
       192,
       380,
       "",
       "",
       8,
       {
           {1002, "BUTTON", "Obtain IP address automatically", kRadio | WS_GROUP, 0, 10, 8, 170,
            10},
           {1036, "BUTTON", "Use the following IP address", kRadio, 0, 10, 21, 170, 10},
           {1007, "STATIC", "IP address", kLabel, 0, 24, 35, 150, 8},
           {1029, "EDIT", "", kEdit, kEdge, 24, 45, 150, 12},
           {1001, "STATIC", "Subnet mask", kLabel, 0, 24, 61, 150, 8},
           {1005, "EDIT", "", kEdit, kEdge, 24, 71, 150, 12},
           {1003, "STATIC", "Default gateway", kLabel, 0, 24, 87, 150, 8},
           {1030, "EDIT", "", kEdit, kEdge, 24, 97, 150, 12},
           {1039, "BUTTON", "After getting response of ping, \nthe IP will be skipped",
            kChild | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0, 24, 113, 150, 18},
           {1016, "BUTTON", "", kGroup, 0, 4, 2, 184, 134},
           {1008, "BUTTON", "Obtain DNS server address automatically", kRadio | WS_GROUP, 0, 10,
            142, 170, 10},
           {1037, "BUTTON", "Use the following DNS server address", kRadio, 0, 10, 155, 170, 10},
           {1012, "STATIC", "Primary DNS server address", kLabel, 0, 24, 169, 150, 8},
           {1032, "EDIT", "", kEdit, kEdge, 24, 179, 150, 12},
           {1013, "STATIC", "Secondary DNS server address", kLabel, 0, 24, 195, 150, 8},
           {1033, "EDIT", "", kEdit, kEdge, 24, 205, 150, 12},
           {1017, "BUTTON", "", kGroup, 0, 4, 137, 184, 86},
           {1034, "STATIC", "HTTP port No.", kLabel, 0, 10, 229, 100, 8},
           {1015, "BUTTON", "80", kRadio | WS_GROUP, 0, 10, 241, 28, 10},
           {1038, "BUTTON", "", kRadio, 0, 42, 241, 12, 10},
           {1031, "EDIT", "", kEdit, kEdge, 58, 240, 40, 12},
           {1018, "STATIC", "1024 to 65534", kLabel, 0, 104, 242, 80, 8},
           {1040, "STATIC", "Administrator name", kLabel, 0, 10, 263, 92, 8},
           {1042, "EDIT", "", kEdit, kEdge, 104, 261, 74, 12},
           {1041, "STATIC", "Administrator password", kLabel, 0, 10, 279, 92, 8},
           {1043, "EDIT", "", kEdit | ES_PASSWORD, kEdge, 104, 277, 74, 12},
           // Marks where the separator line is drawn; never shown itself.
           {200, "STATIC", "", WS_CHILD | SS_ETCHEDHORZ, 0, 7, 332, 178, 2},
           {1025, "BUTTON", "Set", kPush, 0, 38, 345, 53, 17},
           {1024, "BUTTON", "Cancel", kPush, 0, 98, 345, 53, 17},
       }},
      // Settings window: holds the form (106), made at run time.
      {194,
       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_CONTROL | DS_SETFONT,
       0,
       0,
       0,
       396,
       407,
       "",
       "",
       8,
       {}},
      // Message box: sized at run time from its text.
      {205,
       WS_POPUP | WS_BORDER | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
       0,
       0,
       0,
       174,
       107,
       "Information",
       "",
       8,
       {
           {1100, "STATIC", "", kLabel, 0, 52, 24, 112, 40},
           {1, "BUTTON", "OK", kPush | BS_DEFPUSHBUTTON, 0, 60, 80, 53, 17},
       }},
  };
  return t;
}

const std::vector<MenuTemplate>& Menus() {
  static const std::vector<MenuTemplate> m = {
      {199,
       {{"MENU_LISTSINGLESEL",
         0,
         MF_POPUP,
         {{"Open Home Page (&O)", 32772, MF_STRING, {}},
          {"Copy (&C) \tCtrl+C", 32773, MF_STRING, {}}}}}},
      {300, {{"MENU_LISTMULTISEL", 0, MF_POPUP, {{"Copy (&C) \tCtrl+C", 32773, MF_STRING, {}}}}}},
  };
  return m;
}

}  // namespace

// Returns null for an unknown number: 106 gives the settings form, 103 gives null. If a number
// were entered twice, the earlier row would win.
const DialogTemplate* find_dialog(int id) {
  const auto& t = Templates();
  auto it = std::find_if(t.begin(), t.end(), [id](const DialogTemplate& d) { return d.id == id; });
  return it == t.end() ? nullptr : &*it;
}

const MenuTemplate* find_menu(int id) {
  const auto& m = Menus();
  auto it = std::find_if(m.begin(), m.end(), [id](const MenuTemplate& d) { return d.id == id; });
  return it == m.end() ? nullptr : &*it;
}

// Ids come in table order, here 102, 104, 106, 194, 205.
std::vector<int> dialog_ids() {
  std::vector<int> ids;
  for (const auto& d : Templates())
    ids.push_back(d.id);
  return ids;
}

std::vector<int> menu_ids() {
  std::vector<int> ids;
  for (const auto& m : Menus())
    ids.push_back(m.id);
  return ids;
}

}  // namespace lorvane::res
