// Plain types of the window system: handles, parameters, rectangles, colours and the records
// that messages carry. No Qt here, so resources and pure logic can use them.
#pragma once

#include <cstdint>
#include <cstring>

namespace win {

class Window;  // C++ object attached to a window (see window.h)

// Each handle points to its own struct that is declared but not defined here, so the compiler
// refuses an HMENU where an HWND is expected, and code with only this header can't look inside
// one.
struct HWND__;
using HWND = HWND__*;  // opaque, never reused while the process runs
struct HMENU__;
using HMENU = HMENU__*;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HICON__;
using HICON = HICON__*;
struct HHOOK__;
using HHOOK = HHOOK__*;
struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

// These are real classes, only forward-declared here: pointers can be stored and passed, but a
// file needs the class definition before it uses members.
class DC;
using HDC = DC*;
class GdiObject;
class Brush;
class Pen;
class Font;
class Bitmap;
class ImageList;
using HGDIOBJ = GdiObject*;
using HBRUSH = Brush*;
using HPEN = Pen*;
using HFONT = Font*;
using HBITMAP = Bitmap*;
using HIMAGELIST = ImageList*;

using UINT = unsigned int;
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using UINT_PTR = std::uintptr_t;

// BOOL is a plain int, so test for nonzero; a true result of 2 would fail a comparison with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int code, WPARAM, LPARAM);

// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) gives 0x00563412. Components are masked, not
// clamped, so 256 becomes 0 and -1 becomes 255. The top byte stays 0, so no result can equal
// CLR_NONE.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
// Both names share one value, so a test can't tell them apart. Check for it before unpacking,
// since the Get*Value functions would return 255 for each component, the same as white.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr WORD LOWORD(std::uintptr_t v) {
  return static_cast<WORD>(v & 0xFFFF);
}
// Takes bits 16 to 31 only; with a 64-bit value the upper half is ignored.
constexpr WORD HIWORD(std::uintptr_t v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Masking lo keeps a negative value from spilling into the high half: (-5, 10) packs as
// 0x000AFFFB. Going through uint32_t makes the widening to 64 bits fill with zeros, even when hi
// is negative.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
  return static_cast<WPARAM>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
constexpr LRESULT MAKELRESULT(int lo, int hi) {
  return MAKELPARAM(lo, hi);
}
// Signed coordinates packed into lParam by mouse messages.
constexpr int GET_X_LPARAM(LPARAM lp) {
  // The int16_t cast restores the sign: 0xFFFB comes back as -5, where LOWORD alone would give
  // 65531.
  return static_cast<std::int16_t>(LOWORD(lp));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
  return static_cast<std::int16_t>(HIWORD(lp));
}

struct POINT {
  LONG x = 0;
  LONG y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  // The right and bottom edges are exclusive: left 10 and right 30 give 20. Nothing reorders the
  // edges, so an inverted rectangle yields a negative size.
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};
};

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

// Height precedes width and y precedes x, so positional initialisation must follow that order. The
// name and class pointers are not owned; copying the record copies only the pointers.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// Holds a position and a size, not edges: x 10 with cx 20 covers the same span as a RECT from 10
// to 30.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3]{};
  WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
  POINT ptReserved{};
  POINT ptMaxSize{};
  POINT ptMaxPosition{};
  POINT ptMinTrackSize{};
  POINT ptMaxTrackSize{};
};

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;  // for menus: the menu (see hmenuItem)
  HMENU hmenuItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem{};
  UINT_PTR itemData = 0;
};

// The start of an owner-drawn menu item's data that tells readers the item's text (the menu
// keeps none for such an item); recognised by its signature.
inline constexpr DWORD MSAA_MENU_SIG = 0xAA0DF00Du;
struct MSAAMENUINFO {
  // Starts at 0, so whoever fills the record must set MSAA_MENU_SIG or readers won't recognise it.
  DWORD dwMSAASignature = 0;
  DWORD cchWText = 0;
  const char* pszWText = nullptr;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  UINT_PTR itemData = 0;
};

struct TRACKMOUSEEVENT {
  // Preset by the initialiser; clearing the record with memset would wipe it.
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};

// The fields run in the reverse of WNDPROC's argument order, so this can't be filled positionally
// like the start of an MSG.
struct CWPSTRUCT {
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};

struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor{};
  RECT rcWork{};
  DWORD dwFlags = 0;
};

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  // Unsigned, unlike its neighbours: nMax - nPage with 5 and 10 wraps to 4294967291, so cast
  // before subtracting.
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Font description in the shape the program's font code fills in.
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  // Room for 31 characters plus the terminating zero; a longer name must be cut when copied in.
  char lfFaceName[32] = {};
};

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint{};
};

}  // namespace win
