// Clipboard text (CF_TEXT) through the desktop clipboard, with movable memory blocks.
#include <cstring>
#include <vector>

#include "platform/ui/detail/desktop_clipboard.h"
#include "platform/ui/win_api.h"

// The handle is a pointer to this heap object, so it must come from GlobalAlloc and be freed once.
struct win::HGLOBAL__ {
  std::vector<char> bytes;
};

namespace win {
namespace {

struct ClipboardState {
  bool open = false;
  HGLOBAL text = nullptr;  // owned by the clipboard once set
  // Set by EmptyClipboard and SetClipboardData; tells CloseClipboard whether the desktop's text
  // has to be replaced.
  bool changed = false;
};
ClipboardState& State() {
  static ClipboardState s;
  return s;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  auto* m = new HGLOBAL__;
  m->bytes.assign(bytes, 0);
  (void)flags;
  return m;
}

void* GlobalLock(HGLOBAL mem) {
  return mem != nullptr ? mem->bytes.data() : nullptr;
}
bool GlobalUnlock(HGLOBAL mem) {
  return mem != nullptr;
}
std::size_t GlobalSize(HGLOBAL mem) {
  return mem != nullptr ? mem->bytes.size() : 0;
}
HGLOBAL GlobalFree(HGLOBAL mem) {
  delete mem;
  return nullptr;
}

// Opens do not nest: a second one fails until CloseClipboard.
bool OpenClipboard(HWND) {
  ClipboardState& s = State();
  if (s.open)
    return false;
  s.open = true;
  s.changed = false;
  return true;
}

bool EmptyClipboard() {
  ClipboardState& s = State();
  if (!s.open)
    return false;
  GlobalFree(s.text);
  s.text = nullptr;
  s.changed = true;
  return true;
}

// On success the clipboard owns `mem` and the caller must not free it; on a null return it still
// belongs to the caller.
HGLOBAL SetClipboardData(UINT format, HGLOBAL mem) {
  ClipboardState& s = State();
  if (!s.open || format != CF_TEXT || mem == nullptr)
    return nullptr;
  // Setting the block already held must not free it.
  if (s.text != mem)
    GlobalFree(s.text);
  s.text = mem;
  s.changed = true;
  return mem;
}

HGLOBAL GetClipboardData(UINT format) {
  ClipboardState& s = State();
  if (!s.open || format != CF_TEXT)
    return nullptr;
  // The desktop's text is fetched once per opening, with its terminator, and `changed` stays false
  // so that reading writes nothing back. The block is freed by CloseClipboard, so callers copy the
  // text before that.
  if (s.text == nullptr) {
    const std::string t = detail::DesktopClipboardText();
    s.text = GlobalAlloc(GMEM_MOVEABLE, t.size() + 1);
    std::memcpy(GlobalLock(s.text), t.c_str(), t.size() + 1);
  }
  return s.text;
}

bool CloseClipboard() {
  ClipboardState& s = State();
  if (!s.open)
    return false;
  s.open = false;
  if (s.changed) {
    std::string text;
    if (s.text != nullptr && !s.text->bytes.empty()) {
      // Stops at the first NUL, or at the block's end if there is none.
      text.assign(s.text->bytes.data(), strnlen(s.text->bytes.data(), s.text->bytes.size()));
    }
    detail::SetDesktopClipboardText(text);
  }
  GlobalFree(s.text);
  s.text = nullptr;
  return true;
}

}  // namespace win
