// One call of the default procedure as its handlers see it, and the handlers of the frame's
// messages (default_frame_proc.cpp), which the procedure's map takes in.
#pragma once

#include "platform/ui/procedure_map.h"
#include "win/types.h"

namespace win {

namespace detail {
struct Core;
}

struct DefaultCall {
  HWND hwnd;
  UINT msg;
  detail::Core* c;  // the live window's state
};

// WM_NCCALCSIZE, WM_NCHITTEST, WM_NCPAINT, the caption's buttons, WM_SYSCOMMAND, and the
// WM_WINDOWPOS* pair.
void BindFrameMessages(ProcedureMap<DefaultCall>& map);

}  // namespace win
