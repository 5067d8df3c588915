// Window classes and creation inside the window layer: the built-in classes, and creation with
// a C++ object attached before the first message (Window::CreateEx, dialogs, menu windows).
#pragma once

#include <string>

#include "win/types.h"

namespace win::detail {

struct Core;
struct WindowClassInfo;

const WindowClassInfo* FindClass(const std::string& name);
void RegisterBuiltinClasses();

HWND CreateWindowImpl(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                      int y, int w, int h, HWND parent, UINT_PTR id, void* param, Window* attach);

// The C++ object procedure (window.cpp): routes to Window::WindowProc of the attached object.
LRESULT ObjectWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void AttachObject(Core* core, Window* object);
// Called by creation once the core exists and before the first message (window.cpp).
void AttachCreating(Core* core, Window* object);

}  // namespace win::detail
