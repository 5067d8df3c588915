// What a window is to a screen reader, decided from its class, style and text alone (no
// screen): its kind, the name a reader speaks, and how menu texts read. The accessibility
// interfaces in detail/ ask these; tests call them directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace win {

enum class AccessibleKind {
  kPane,    // a plain window or a child dialog: a container
  kFrame,   // a top-level window with a minimise or maximise box: an application window
  kDialog,  // any other top-level dialog
  kAlert,   // a modal-frame dialog that holds only texts and buttons: a message box
  kPushButton,
  kRadioButton,
  kCheckBox,
  kGroupBox,
  kEdit,
  kPasswordEdit,
  kLabel,
  kSeparator,  // an etched line or a picture static
  kStatusBar,
  kTable,   // the report-view list
  kHeader,  // the list's header (read through the table's column headers)
  kPopupMenu,
};

struct AccessibleWindowFacts {
  std::string class_name;
  DWORD style = 0;
  // The style the window was created with: a button keeps its kind (radio, check box) when
  // its class later turns it into an owner-drawn button.
  DWORD create_style = 0;
  bool top_level = false;
  // For a top-level dialog: every child is a static or a push button.
  bool only_texts_and_buttons = false;
};

AccessibleKind AccessibleKindOf(const AccessibleWindowFacts& w);

// One child window of a parent, in the parent's child order (creation order).
struct AccessibleSibling {
  AccessibleKind kind = AccessibleKind::kPane;
  std::string text;
  DWORD style = 0;
};

// The name a reader speaks for siblings[index]: its own text (mnemonic marks removed, line
// breaks as blanks). A control without text (an edit, an unnamed radio button) takes the text
// of the nearest label or captioned group box before it, as the desktop labels fields; a group
// box without caption takes the first radio button of the group it frames (the nearest radio
// button before it that starts a group).
std::string AccessibleNameOf(const std::vector<AccessibleSibling>& siblings, std::size_t index);

// A control's or menu item's text as spoken: "&" marks removed ("&&" is one "&"), the part
// from a tab on (a menu's shortcut column) dropped, line breaks and runs of blanks as one
// blank, trimmed.
std::string SpokenText(std::string_view text);
// A menu item's shortcut column: the text after its tab ("Ctrl+C"), or empty.
std::string MenuShortcutOf(std::string_view text);

}  // namespace win
