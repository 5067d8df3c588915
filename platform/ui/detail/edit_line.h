// The text line inside a built-in EDIT window: a Qt line editor over the window's client area
// that holds the text, the selection, the caret and the typing limit. The edit's procedure
// (edit.cpp) reaches it only through these functions; each finds the window's line anew and
// does nothing (or answers empty) when the window has none.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/detail/core.h"
#include "win/types.h"

namespace win::detail {

// Makes the edit's state and its line over the window's widget (WM_NCCREATE): text is the
// first text (UTF-8, may be null); later changes of the text call on_change with the handle.
void CreateEditLine(Core* c, const char* text, void (*on_change)(HWND));
bool HasEditLine(HWND hwnd);

// Over the client rectangle; from the style's password, read-only and alignment bits.
void PlaceEditLine(Core* c);
void ApplyEditLineStyle(Core* c);

struct EditLineColours {
  COLORREF base;  // the field behind the text
  COLORREF text;
  COLORREF highlight;
  COLORREF highlight_text;
  COLORREF gray_text;  // the text while disabled
};
void SetEditLineColours(HWND hwnd, const EditLineColours& colours);
void SetEditLineFont(HWND hwnd, HFONT font);
void EnableEditLine(HWND hwnd, bool enabled);
// Gives the line the keyboard focus unless it has it.
void FocusEditLine(HWND hwnd);
// A mouse or key message reached the edit's default handling: the line editor then takes the
// Qt event behind it.
void PassInputToEditLine();
// Whether the line paints its own picture on the next paint (the default paint ran).
void SetEditLineNativePaint(HWND hwnd, bool on);

// UTF-8. Setting an equal text changes nothing (no EN_CHANGE); false without a line.
bool SetEditLineText(HWND hwnd, const char* text);
std::optional<std::string> EditLineText(HWND hwnd);

// The typing limit in characters; 0 without a line.
void SetEditLineLimit(HWND hwnd, int limit);
int EditLineLimit(HWND hwnd);

// Selection in characters: start < 0 clears it, end < 0 runs to the end of the text.
void SetEditLineSelection(HWND hwnd, int start, int end);
struct EditLineSelection {
  int start;
  int end;
};
std::optional<EditLineSelection> GetEditLineSelection(HWND hwnd);

}  // namespace win::detail
