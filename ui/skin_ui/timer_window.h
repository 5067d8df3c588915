// The hidden window of class "WCSBMSG" that receives the scroll bars' repeat timers. Each
// timer's id is the address of its receiver; a tick calls the receiver's OnTimer. The window
// is created on first use and destroyed when the last bar that uses it goes.
// User-interface thread only.
#pragma once

#include "win/types.h"
#include "ui/skin_ui/basic_scroll_bar.h"

namespace skin_ui::TimerWindow {

inline constexpr const char* kClassName = "WCSBMSG";

// Counting of the bar objects that may use the window.
void AddUser();
void ReleaseUser();
// Starts or restarts receiver's timer; its id (the receiver's address), 0 on failure.
win::UINT_PTR Start(Interface* receiver, win::UINT ms);
void Stop(Interface* receiver);
// The window, or null when it does not exist (now).
win::HWND Existing();

}  // namespace skin_ui::TimerWindow
