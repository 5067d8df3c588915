// Free functions of the window layer with the Windows names the program uses. Every function
// that takes an HWND fails cleanly (0, false or null) when the window no longer exists.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/message_queue.h"
#include "win/constants.h"
#include "win/types.h"

namespace win {

// ---- Classes and creation ----
struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszClassName = nullptr;
};
bool RegisterClass(const WNDCLASS& wc);
// Predefined classes: "BUTTON", "EDIT", "STATIC", "#32770" (dialog), "#32768" (popup menu)
// and "LorvaneWindow" (plain window, default procedure).
HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                    int y, int w, int h, HWND parent, UINT_PTR id, void* param = nullptr);
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
std::string GetClassName(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// ---- Messages ----
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
// Like SendMessage; from another thread the wait ends early when abandon is abandoned before
// the window's thread starts handling the message. True when the message was handled.
bool SendMessageAbandonable(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const SendAbandon& abandon,
                            LRESULT* result = nullptr);
bool PostMessage(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
// Handles every message queued for the calling thread's windows (sent and posted).
void PumpPendingMessages();
// Messages waiting in the calling thread's queue (sent from other threads and posted).
std::size_t PendingMessageCount();
// Runs until done() is true, keeping the windows painted and doing nothing else: paints,
// exposes and the desktop's geometry changes are handled; input, timers, posted and sent
// messages and close requests wait until it returns. Shows the busy cursor meanwhile. For
// a call that must block the user-interface thread without leaving its windows unpainted.
void WaitPaintingOnly(const std::function<bool()>& done);
bool IsWaitingPaintingOnly();
HHOOK SetWindowsHookEx(int id_hook, HOOKPROC proc);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp);

// ---- Properties ----
LPARAM GetWindowLong(HWND hwnd, int index);
LPARAM SetWindowLong(HWND hwnd, int index, LPARAM value);
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);  // returns the previous procedure
WNDPROC GetWindowProc(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
HWND GetParent(HWND hwnd);       // the parent of a child, the owner of a top-level window
HWND GetAncestorTop(HWND hwnd);  // the top-level window that contains hwnd
HWND GetWindowOwner(HWND hwnd);
bool IsChild(HWND parent, HWND hwnd);
int GetChildren(HWND parent, HWND* out, int max);  // creation order
bool SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd);
int GetWindowTextLength(HWND hwnd);
bool SetDlgItemText(HWND parent, int id, const std::string& text);
std::string GetDlgItemText(HWND parent, int id);
void SetWindowFont(HWND hwnd, HFONT font, bool redraw = true);
HFONT GetWindowFont(HWND hwnd);

// ---- State, position, size ----
bool ShowWindow(HWND hwnd, int cmd);
bool IsWindowVisible(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);  // returns whether it was disabled before
bool IsWindowEnabled(HWND hwnd);
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);
bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int w, int h, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int w, int h, bool repaint = true);
bool GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
bool GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height) of the client area
bool ClientToScreen(HWND hwnd, POINT* pt);
bool ScreenToClient(HWND hwnd, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* pts, int count);
int MapWindowRect(HWND from, HWND to, RECT* rect);
HWND SetFocus(HWND hwnd);  // returns the window that had the focus
HWND GetFocus();
HWND GetActiveWindow();
bool SetForegroundWindow(HWND hwnd);
bool CenterWindow(HWND hwnd, HWND over);

// ---- Painting ----
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
bool UpdateWindow(HWND hwnd);
bool RedrawWindow(HWND hwnd, const RECT* rect, UINT flags);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);        // client area; drawing shows at once
HDC GetWindowDC(HWND hwnd);  // whole window including the non-client area
int ReleaseDC(HWND hwnd, HDC dc);

// ---- Input ----
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();
bool TrackMouseEvent(TRACKMOUSEEVENT* tme);
bool GetCursorPos(POINT* pt);
HCURSOR LoadCursor(int id);  // IDC_*
HCURSOR SetCursor(HCURSOR cursor);
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);
// Injects a key press or release (KEYEVENTF_KEYUP) to the window that has the keyboard focus.
void keybd_event(BYTE vk, BYTE scan, DWORD flags, UINT_PTR extra);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc = nullptr);
bool KillTimer(HWND hwnd, UINT_PTR id);
DWORD GetMessagePos();
DWORD GetTickCount();

// ---- Scroll state kept for a window ----
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, bool redraw);
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si);
int GetScrollPos(HWND hwnd, int bar);
int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw);  // returns the previous position

// ---- Screen ----
int GetSystemMetrics(int index);
bool SystemParametersInfo(UINT action, UINT param, void* out, UINT win_ini);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
// True where the desktop itself sizes and places a maximised window (Wayland: a client cannot
// place itself). Maximising and restoring a top-level window then ask the desktop for the
// state, and the window takes the size it is given; a window must not fit itself to the
// work area there.
bool DesktopMaximizesWindows();
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// ---- Clipboard (plain text) ----
bool OpenClipboard(HWND owner);
bool EmptyClipboard();
HGLOBAL SetClipboardData(UINT format, HGLOBAL mem);
HGLOBAL GetClipboardData(UINT format);
bool CloseClipboard();
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL mem);
bool GlobalUnlock(HGLOBAL mem);
std::size_t GlobalSize(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);

// ---- Visual styles: the platform has none, so switching them off always succeeds ----
inline bool SetWindowTheme(HWND, const wchar_t*, const wchar_t*) {
  return true;
}

// ---- Icons (resource icons and the system icons IDI_*) ----
HICON LoadIcon(int id);
bool DrawIcon(HDC dc, int x, int y, HICON icon);

}  // namespace win
