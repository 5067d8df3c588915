/*
 * Turns plain facts about a window into what a screen reader says of it, with no window calls and
 * no state kept between calls. The kind is found by a chain of class-name tests that ends in tests
 * of level and style. Names are built from SpokenText, and a control with no text of its own
 * borrows one from the siblings before it, so the order of the sibling list matters.
 */
#include "platform/ui/accessible_logic.h"

#include <cctype>

#include "win/constants.h"

namespace win {
namespace {

bool Is(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Both strings must end together, so "EDIT" matches "edit" but neither "EDI" nor "EDITS".
  return i == a.size() && b[i] == '\0';
}

AccessibleKind ButtonKind(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return AccessibleKind::kCheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return AccessibleKind::kRadioButton;
    case BS_GROUPBOX:
      return AccessibleKind::kGroupBox;
    default:
      return AccessibleKind::kPushButton;
  }
}

bool Labels(AccessibleKind kind) {
  return kind == AccessibleKind::kLabel || kind == AccessibleKind::kGroupBox;
}

}  // namespace

AccessibleKind AccessibleKindOf(const AccessibleWindowFacts& w) {
  const std::string& c = w.class_name;
  if (Is(c, "BUTTON")) {
    // An owner-drawn button says nothing of its kind; the style it was made with does.
    const DWORD type = w.style & BS_TYPEMASK;
    return ButtonKind(type == BS_OWNERDRAW ? w.create_style : w.style);
  }
  if (Is(c, "EDIT"))
    return (w.style & ES_PASSWORD) ? AccessibleKind::kPasswordEdit : AccessibleKind::kEdit;
  if (Is(c, "STATIC")) {
    const DWORD type = w.style & SS_TYPEMASK;
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0 to 2, so one comparison covers them.
    const bool text = type <= SS_RIGHT || type == 0x000B /* SS_SIMPLE */ ||
                      type == 0x000C /* SS_LEFTNOWORDWRAP */ || type == SS_OWNERDRAW;
    return text ? AccessibleKind::kLabel : AccessibleKind::kSeparator;
  }
  if (Is(c, "msctls_statusbar32"))
    return AccessibleKind::kStatusBar;
  if (Is(c, "SysListView32"))
    return AccessibleKind::kTable;
  if (Is(c, "SysHeader32"))
    return AccessibleKind::kHeader;
  if (Is(c, "#32768"))
    return AccessibleKind::kPopupMenu;
  // From here on the class is none of the known controls. Children leave first, so the tests below
  // see top-level windows only.
  if (!w.top_level)
    return AccessibleKind::kPane;
  if (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
    return AccessibleKind::kFrame;
  if (Is(c, "#32770") && (w.style & DS_MODALFRAME) && w.only_texts_and_buttons)
    return AccessibleKind::kAlert;
  return AccessibleKind::kDialog;
}

std::string SpokenText(std::string_view text) {
  const std::size_t tab = text.find('\t');
  if (tab != std::string_view::npos)
    text = text.substr(0, tab);
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '&') {
      // Of "&&" the second mark is kept, so "R&&D" reads "R&D"; a single "&", even at the very
      // end, is dropped.
      if (i + 1 < text.size() && text[i + 1] == '&')
        ++i;
      else
        continue;
    }
    if (ch == '\n' || ch == '\r' || ch == ' ') {
      // A blank is only remembered here and written before the next visible character. Leading and
      // trailing blanks thus vanish: "  Save \r\n as " gives "Save as".
      blank = !out.empty();
      continue;
    }
    if (blank)
      out += ' ';
    blank = false;
    out += ch;
  }
  return out;
}

std::string MenuShortcutOf(std::string_view text) {
  const std::size_t tab = text.find('\t');
  return tab == std::string_view::npos ? std::string() : SpokenText(text.substr(tab + 1));
}

std::string AccessibleNameOf(const std::vector<AccessibleSibling>& siblings, std::size_t index) {
  if (index >= siblings.size())
    return {};
  const AccessibleSibling& self = siblings[index];
  std::string own = SpokenText(self.text);
  if (!own.empty() || self.kind == AccessibleKind::kLabel || self.kind == AccessibleKind::kPane ||
      self.kind == AccessibleKind::kSeparator)
    return own;
  // Walks from index - 1 down to 0, so the nearest sibling wins; index 0 has none before it.
  for (std::size_t i = index; i-- > 0;) {
    const AccessibleSibling& s = siblings[i];
    if (self.kind == AccessibleKind::kGroupBox) {
      if (s.kind == AccessibleKind::kRadioButton && (s.style & WS_GROUP))
        return SpokenText(s.text);
      continue;
    }
    if (Labels(s.kind)) {
      std::string label = SpokenText(s.text);
      if (!label.empty())
        return label;
    }
  }
  return {};
}

}  // namespace win
