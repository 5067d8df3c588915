// The list-view and header controls' ListView_* / Header_* wrappers over SendMessage, with the
// names program code uses; their numbers and records are in win/common_controls.h.
#pragma once

#include "platform/ui/win_api.h"
#include "win/common_controls.h"
#include "win/constants.h"
#include "win/types.h"

namespace win {

// ---- Wrappers with the names program code uses ----
inline int ListView_GetItemCount(HWND h) {
  // SendMessage answers with a pointer-sized LRESULT; the wrappers narrow it to the type the
  // caller expects.
  return static_cast<int>(SendMessage(h, LVM_GETITEMCOUNT));
}
// The count travels in wParam and the flags in lParam.
inline void ListView_SetItemCountEx(HWND h, int n, DWORD flags) {
  SendMessage(h, LVM_SETITEMCOUNT, static_cast<WPARAM>(n), static_cast<LPARAM>(flags));
}
inline void ListView_SetItemCount(HWND h, int n) {
  ListView_SetItemCountEx(h, n, 0);
}
// The answer is an index and 0 is a valid one, so it is handed on as an int and not turned into a
// bool.
inline int ListView_InsertColumn(HWND h, int col, const LVCOLUMN* c) {
  return static_cast<int>(
      SendMessage(h, LVM_INSERTCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(c)));
}
inline bool ListView_DeleteColumn(HWND h, int col) {
  return SendMessage(h, LVM_DELETECOLUMN, static_cast<WPARAM>(col)) != 0;
}
// `c` is passed by address and filled in place; its mask says which fields are wanted, so set that
// before the call.
inline bool ListView_GetColumn(HWND h, int col, LVCOLUMN* c) {
  return SendMessage(h, LVM_GETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(c)) != 0;
}
inline bool ListView_SetColumn(HWND h, int col, const LVCOLUMN* c) {
  return SendMessage(h, LVM_SETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(c)) != 0;
}
inline int ListView_GetColumnWidth(HWND h, int col) {
  return static_cast<int>(SendMessage(h, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col)));
}
// MAKELPARAM keeps only the low 16 bits of `cx`: 120 arrives as 120, while -1 arrives as 0xFFFF
// and is -1 again only when read as a signed word.
inline bool ListView_SetColumnWidth(HWND h, int col, int cx) {
  return SendMessage(h, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), MAKELPARAM(cx, 0)) != 0;
}
// `order` must have room for `count` ints; nothing here checks it.
inline bool ListView_GetColumnOrderArray(HWND h, int count, int* order) {
  return SendMessage(h, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(order)) != 0;
}
// order[k] is the index of the column shown at place k, so {2, 0, 1} shows the third column first.
inline bool ListView_SetColumnOrderArray(HWND h, int count, const int* order) {
  return SendMessage(h, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(order)) != 0;
}
inline HWND ListView_GetHeader(HWND h) {
  return reinterpret_cast<HWND>(SendMessage(h, LVM_GETHEADER));
}
// Only the state bits named in `mask` are asked for.
inline UINT ListView_GetItemState(HWND h, int i, UINT mask) {
  return static_cast<UINT>(SendMessage(h, LVM_GETITEMSTATE, static_cast<WPARAM>(i), mask));
}
// i = -1 changes every item.
inline void ListView_SetItemState(HWND h, int i, UINT state, UINT mask) {
  LVITEM it;
  // The mask picks the bits that change and `state` gives their new values: state 0 with mask
  // LVIS_SELECTED clears the selection and leaves the focus bit alone. The item's index goes in
  // wParam, not in the record.
  it.stateMask = mask;
  it.state = state;
  SendMessage(h, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
}
// A `start` of -1, to begin before the first item, becomes all ones in wParam and is -1 again once
// narrowed to int.
inline int ListView_GetNextItem(HWND h, int start, UINT flags) {
  return static_cast<int>(
      SendMessage(h, LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}
// The index goes in lParam here and wParam stays 0, unlike in most of the item messages above.
inline int ListView_SetSelectionMark(HWND h, int i) {
  return static_cast<int>(SendMessage(h, LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(i)));
}
inline UINT ListView_GetSelectedCount(HWND h) {
  return static_cast<UINT>(SendMessage(h, LVM_GETSELECTEDCOUNT));
}
inline bool ListView_EnsureVisible(HWND h, int i, bool partial_ok) {
  return SendMessage(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), partial_ok ? 1 : 0) != 0;
}
inline int ListView_GetTopIndex(HWND h) {
  return static_cast<int>(SendMessage(h, LVM_GETTOPINDEX));
}
inline int ListView_GetCountPerPage(HWND h) {
  return static_cast<int>(SendMessage(h, LVM_GETCOUNTPERPAGE));
}
// `info` works both ways: the caller puts in the point, and the control writes what lies there
// into the same record.
inline int ListView_HitTest(HWND h, LVHITTESTINFO* info) {
  return static_cast<int>(SendMessage(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline int ListView_SubItemHitTest(HWND h, LVHITTESTINFO* info) {
  return static_cast<int>(SendMessage(h, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
// The message has no parameter left for `code`, so it rides in r->left and is overwritten by the
// answer. Reusing the rectangle for a second call is fine, as left is set anew each time.
inline bool ListView_GetItemRect(HWND h, int i, RECT* r, int code) {
  if (r != nullptr)
    r->left = code;
  return SendMessage(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r)) != 0;
}
// Two inputs ride in the rectangle: the subitem in top and the part code in left. Mind the
// argument order: `code` comes before `r` here, but after it in ListView_GetItemRect.
inline bool ListView_GetSubItemRect(HWND h, int i, int sub, int code, RECT* r) {
  if (r != nullptr) {
    r->top = sub;
    r->left = code;
  }
  return SendMessage(h, LVM_GETSUBITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r)) !=
         0;
}
inline bool ListView_GetItemPosition(HWND h, int i, POINT* pt) {
  return SendMessage(h, LVM_GETITEMPOSITION, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(pt)) != 0;
}
inline bool ListView_GetOrigin(HWND h, POINT* pt) {
  return SendMessage(h, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(pt)) != 0;
}
// Negative distances survive the cast to the unsigned wParam as long as the receiver narrows them
// back to int.
inline bool ListView_Scroll(HWND h, int dx, int dy) {
  return SendMessage(h, LVM_SCROLL, static_cast<WPARAM>(dx), static_cast<LPARAM>(dy)) != 0;
}
// The item goes in wParam, the subitem and the buffer in the record. `buf` must hold `size`
// characters, and the text's length is not reported back.
inline void ListView_GetItemText(HWND h, int i, int sub, char* buf, int size) {
  LVITEM it;
  it.iSubItem = sub;
  it.pszText = buf;
  it.cchTextMax = size;
  SendMessage(h, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
}
// wParam, the mask of bits to change, is sent as 0, which by the Windows rule replaces the whole
// extended style. To add one bit, combine it with ListView_GetExtendedListViewStyle first.
inline DWORD ListView_SetExtendedListViewStyle(HWND h, DWORD ex) {
  return static_cast<DWORD>(SendMessage(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND h) {
  return static_cast<DWORD>(SendMessage(h, LVM_GETEXTENDEDLISTVIEWSTYLE));
}
// `which` selects the list's image list slot (an LVSIL_ value) and goes in wParam, the handle in
// lParam.
inline HIMAGELIST ListView_SetImageList(HWND h, HIMAGELIST list, int which) {
  return reinterpret_cast<HIMAGELIST>(
      SendMessage(h, LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
}
inline bool ListView_RedrawItems(HWND h, int first, int last) {
  return SendMessage(h, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last) != 0;
}
inline COLORREF ListView_GetBkColor(HWND h) {
  return static_cast<COLORREF>(SendMessage(h, LVM_GETBKCOLOR));
}
inline bool ListView_SetBkColor(HWND h, COLORREF c) {
  return SendMessage(h, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c)) != 0;
}

// The Header_ wrappers send HDM_ messages, so `h` must be the header window itself; for a list's
// header take it from ListView_GetHeader.
inline int Header_GetItemCount(HWND h) {
  return static_cast<int>(SendMessage(h, HDM_GETITEMCOUNT));
}
inline int Header_InsertItem(HWND h, int i, const HDITEM* item) {
  return static_cast<int>(
      SendMessage(h, HDM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)));
}
inline bool Header_DeleteItem(HWND h, int i) {
  return SendMessage(h, HDM_DELETEITEM, static_cast<WPARAM>(i)) != 0;
}
inline bool Header_GetItem(HWND h, int i, HDITEM* item) {
  return SendMessage(h, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)) != 0;
}
inline bool Header_SetItem(HWND h, int i, const HDITEM* item) {
  return SendMessage(h, HDM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)) != 0;
}
// The item the header's keys act on (its focus rectangle while the header has the focus).
inline int Header_GetFocusedItem(HWND h) {
  return static_cast<int>(SendMessage(h, HDM_GETFOCUSEDITEM));
}
// The index goes in lParam, unlike in the header's item calls above, which use wParam.
inline bool Header_SetFocusedItem(HWND h, int i) {
  return SendMessage(h, HDM_SETFOCUSEDITEM, 0, static_cast<LPARAM>(i)) != 0;
}
inline bool Header_GetItemRect(HWND h, int i, RECT* r) {
  return SendMessage(h, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r)) != 0;
}
inline int Header_HitTest(HWND h, HDHITTESTINFO* info) {
  return static_cast<int>(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
// Maps a place on screen to an item index: with the order {2, 0, 1}, place 0 gives item 2.
inline int Header_OrderToIndex(HWND h, int order) {
  return static_cast<int>(SendMessage(h, HDM_ORDERTOINDEX, static_cast<WPARAM>(order)));
}
inline bool Header_GetOrderArray(HWND h, int count, int* order) {
  return SendMessage(h, HDM_GETORDERARRAY, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(order)) != 0;
}
inline bool Header_SetOrderArray(HWND h, int count, const int* order) {
  return SendMessage(h, HDM_SETORDERARRAY, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(order)) != 0;
}
inline HIMAGELIST Header_SetImageList(HWND h, HIMAGELIST list) {
  return reinterpret_cast<HIMAGELIST>(
      SendMessage(h, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}
inline HIMAGELIST Header_GetImageList(HWND h) {
  return reinterpret_cast<HIMAGELIST>(SendMessage(h, HDM_GETIMAGELIST));
}
// The answer comes back through the records that `layout` points to, so both pointers in it must
// be set before the call.
inline bool Header_Layout(HWND h, HDLAYOUT* layout) {
  return SendMessage(h, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)) != 0;
}

}  // namespace win
