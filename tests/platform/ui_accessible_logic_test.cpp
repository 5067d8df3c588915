// A window's kind and spoken name from its class, style and siblings, as screen readers get
// them: checked on hand-made cases and on the settings form's own template.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/accessible_logic.h"
#include "win/constants.h"
#include "res/dialogs/dialog_templates.h"

namespace {

using win::AccessibleKind;
using win::AccessibleWindowFacts;

struct KindCase {
  const char* what;
  AccessibleWindowFacts facts;
  AccessibleKind kind;
};

TEST(AccessibleKind, FromClassAndStyle) {
  using namespace win;
  const KindCase cases[] = {
      // Skinned buttons turn owner-drawn when attached; they stay what they were made as.
      {"owner-drawn radio",
       {"BUTTON", BS_OWNERDRAW, BS_RADIOBUTTON, false},
       AccessibleKind::kRadioButton},
      {"owner-drawn check",
       {"BUTTON", BS_OWNERDRAW, BS_AUTOCHECKBOX | BS_MULTILINE, false},
       AccessibleKind::kCheckBox},
      {"owner-drawn push",
       {"BUTTON", BS_OWNERDRAW, BS_OWNERDRAW, false},
       AccessibleKind::kPushButton},
      {"default push",
       {"button", BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON, false},
       AccessibleKind::kPushButton},
      {"group box", {"BUTTON", BS_GROUPBOX, BS_GROUPBOX, false}, AccessibleKind::kGroupBox},
      {"edit", {"EDIT", ES_AUTOHSCROLL, ES_AUTOHSCROLL, false}, AccessibleKind::kEdit},
      {"password", {"EDIT", ES_PASSWORD, ES_PASSWORD, false}, AccessibleKind::kPasswordEdit},
      {"label", {"STATIC", SS_LEFT, SS_LEFT, false}, AccessibleKind::kLabel},
      {"centred label", {"STATIC", SS_CENTER | SS_NOPREFIX, 0, false}, AccessibleKind::kLabel},
      {"etched line", {"STATIC", SS_ETCHEDHORZ, SS_ETCHEDHORZ, false}, AccessibleKind::kSeparator},
      {"status bar", {"MSCTLS_STATUSBAR32", 0, 0, false}, AccessibleKind::kStatusBar},
      {"list", {"SysListView32", 0, 0, false}, AccessibleKind::kTable},
      {"header", {"SysHeader32", 0, 0, false}, AccessibleKind::kHeader},
      {"menu", {"#32768", WS_POPUP, WS_POPUP, true}, AccessibleKind::kPopupMenu},
      {"child dialog", {"#32770", WS_CHILD, WS_CHILD, false}, AccessibleKind::kPane},
      {"plain child", {"LorvaneWindow", WS_CHILD, WS_CHILD, false}, AccessibleKind::kPane},
      {"main window",
       {"#32770", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, true},
       AccessibleKind::kFrame},
      {"message box", {"#32770", WS_POPUP | DS_MODALFRAME, 0, true, true}, AccessibleKind::kAlert},
      {"modal dialog with fields",
       {"#32770", WS_POPUP | DS_MODALFRAME, 0, true, false},
       AccessibleKind::kDialog},
      {"plain top-level dialog", {"#32770", WS_POPUP, 0, true, true}, AccessibleKind::kDialog},
  };
  for (const KindCase& c : cases)
    EXPECT_EQ(c.kind, win::AccessibleKindOf(c.facts)) << c.what;
}

// The siblings of a template as the window layer sees them after creation (skinned buttons
// owner-drawn, made as the template says).
std::vector<win::AccessibleSibling> SiblingsOf(int dialog, std::map<int, std::size_t>* index) {
  std::vector<win::AccessibleSibling> out;
  for (const auto& item : lorvane::res::find_dialog(dialog)->items) {
    AccessibleWindowFacts facts{item.class_name, item.style, item.style, false};
    (*index)[item.id] = out.size();
    out.push_back({win::AccessibleKindOf(facts), item.text, item.style});
  }
  return out;
}

TEST(AccessibleName, SettingsFormFieldsTakeTheirLabels) {
  std::map<int, std::size_t> at;
  const auto form = SiblingsOf(106, &at);
  const std::map<int, std::string> expected = {
      {1029, "IP address"},
      {1005, "Subnet mask"},
      {1030, "Default gateway"},
      {1032, "Primary DNS server address"},
      {1033, "Secondary DNS server address"},
      {1031, "HTTP port No."},
      {1042, "Administrator name"},
      {1043, "Administrator password"},
      // The unnamed radio beside the port field, and the captionless frames.
      {1038, "HTTP port No."},
      {1016, "Obtain IP address automatically"},
      {1017, "Obtain DNS server address automatically"},
      // Own texts, line break as a blank.
      {1039, "After getting response of ping, the IP will be skipped"},
      {1015, "80"},
      {1025, "Set"},
      {1007, "IP address"},
  };
  for (const auto& [id, name] : expected)
    EXPECT_EQ(name, win::AccessibleNameOf(form, at[id])) << "control " << id;
  EXPECT_EQ(AccessibleKind::kPasswordEdit, form[at[1043]].kind);
  EXPECT_EQ(AccessibleKind::kRadioButton, form[at[1038]].kind);
}

TEST(AccessibleName, NearestLabelWithTextBefore) {
  using K = AccessibleKind;
  const std::vector<win::AccessibleSibling> s = {
      {K::kGroupBox, "Credentials", 0},
      {K::kEdit, "", 0},
      {K::kLabel, "Port", 0},
      {K::kLabel, "", 0},
      {K::kEdit, "", 0},
      {K::kPushButton, "&Apply", 0},
      {K::kEdit, "typed text", 0},
      {K::kLabel, "", 0},
  };
  EXPECT_EQ("Credentials", win::AccessibleNameOf(s, 1));  // a captioned group box labels too
  EXPECT_EQ("Port", win::AccessibleNameOf(s, 4));         // an empty label is skipped
  EXPECT_EQ("Apply", win::AccessibleNameOf(s, 5));
  EXPECT_EQ("typed text", win::AccessibleNameOf(s, 6));  // an edit with text says it
  EXPECT_EQ("", win::AccessibleNameOf(s, 7));            // a label never borrows
  EXPECT_EQ("", win::AccessibleNameOf({{K::kEdit, "", 0}}, 0));
  EXPECT_EQ("", win::AccessibleNameOf(s, 99));
}

TEST(AccessibleName, SpokenMenuAndButtonTexts) {
  EXPECT_EQ("Open Home Page (O)", win::SpokenText("Open Home Page (&O)"));
  EXPECT_EQ("Copy (C)", win::SpokenText("Copy (&C) \tCtrl+C"));
  EXPECT_EQ("Ctrl+C", win::MenuShortcutOf("Copy (&C) \tCtrl+C"));
  EXPECT_EQ("", win::MenuShortcutOf("Model"));
  EXPECT_EQ("Save & quit", win::SpokenText("Save && &quit"));
  EXPECT_EQ("a b", win::SpokenText("  a \r\n  b  "));
}

}  // namespace
