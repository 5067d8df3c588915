#include "ui/dbl_buffer_dc.h"

#include "platform/ui/dc.h"
#include "win/constants.h"

CDblBufferDC::CDblBufferDC(win::HDC target, const win::RECT& rect) : target_(target), rect_(rect) {
  mem_ = win::CreateCompatibleDC(target_);
  bitmap_ = win::CreateCompatibleBitmap(target_, rect_.Width(), rect_.Height());
  old_bitmap_ = win::SelectObject(mem_, bitmap_);
  // With rect_.left at 10, drawing at x 10 lands in bitmap column 0.
  win::SetViewportOrgEx(mem_, -rect_.left, -rect_.top, nullptr);
}

CDblBufferDC::~CDblBufferDC() {
  win::BitBlt(target_, rect_.left, rect_.top, rect_.Width(), rect_.Height(), mem_, rect_.left,
              rect_.top, win::SRCCOPY);
  // GDI cannot delete a bitmap that is still selected.
  win::SelectObject(mem_, old_bitmap_);
  win::DeleteObject(bitmap_);
  win::DeleteDC(mem_);
}
