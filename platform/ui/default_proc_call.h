// One call of the default procedure as its handlers see it: each member function handles one
// message (or a few that share their answer). The window's own messages are handled in
// default_proc.cpp, the frame's in default_frame_proc.cpp, which binds them too.
#pragma once

#include "platform/ui/message_map.h"
#include "win/types.h"

namespace win {

namespace detail {
struct Core;
}

struct DefaultCall {
  HWND hwnd;
  UINT msg;
  detail::Core* c;  // the live window's state

  // A message no handler is bound to answers 0.
  LRESULT Default(WPARAM, LPARAM) { return 0; }

  // ---- The window's own messages (default_proc.cpp) ----
  LRESULT OnNcCreate(WPARAM wp, LPARAM lp);
  LRESULT OnEraseBackground(WPARAM wp, LPARAM lp);
  LRESULT OnPaint(WPARAM wp, LPARAM lp);
  LRESULT OnSetText(WPARAM wp, LPARAM lp);
  LRESULT OnGetText(WPARAM wp, LPARAM lp);
  LRESULT OnGetTextLength(WPARAM wp, LPARAM lp);
  LRESULT OnSetFont(WPARAM wp, LPARAM lp);
  LRESULT OnGetFont(WPARAM wp, LPARAM lp);
  LRESULT OnSetRedraw(WPARAM wp, LPARAM lp);
  LRESULT OnClose(WPARAM wp, LPARAM lp);
  LRESULT OnSetCursor(WPARAM wp, LPARAM lp);
  LRESULT PassToParent(WPARAM wp, LPARAM lp);
  LRESULT OnKeyDown(WPARAM wp, LPARAM lp);
  LRESULT OnKeyUp(WPARAM wp, LPARAM lp);
  LRESULT OnCtlColor(WPARAM wp, LPARAM lp);
  LRESULT AnswerOne(WPARAM wp, LPARAM lp);
  LRESULT OnGetIcon(WPARAM wp, LPARAM lp);
  LRESULT OnSetIcon(WPARAM wp, LPARAM lp);

  // ---- The frame's messages (default_frame_proc.cpp) ----
  LRESULT OnNcCalcSize(WPARAM wp, LPARAM lp);
  LRESULT OnNcHitTest(WPARAM wp, LPARAM lp);
  LRESULT OnNcPaint(WPARAM wp, LPARAM lp);
  LRESULT OnNcLeftButton(WPARAM wp, LPARAM lp);
  LRESULT OnNcRightButtonUp(WPARAM wp, LPARAM lp);
  LRESULT OnSysCommand(WPARAM wp, LPARAM lp);
  LRESULT OnWindowPosChanging(WPARAM wp, LPARAM lp);
  LRESULT OnWindowPosChanged(WPARAM wp, LPARAM lp);
};

// WM_NCCALCSIZE, WM_NCHITTEST, WM_NCPAINT, the caption's buttons, WM_SYSCOMMAND, and the
// WM_WINDOWPOS* pair.
void BindFrameMessages(ProcMessageMap<DefaultCall>::Builder& map);

}  // namespace win
