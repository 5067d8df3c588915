// Off-screen context over one rectangle of a target context: drawing goes to a bitmap in the
// rectangle's own coordinates and reaches the target in one copy when the object ends.
#pragma once

#include "win/types.h"

class CDblBufferDC {
 public:
  CDblBufferDC(win::HDC target, const win::RECT& rect);
  virtual ~CDblBufferDC();
  CDblBufferDC(const CDblBufferDC&) = delete;
  CDblBufferDC& operator=(const CDblBufferDC&) = delete;

  win::HDC GetSafeHdc() const { return mem_; }
  operator win::HDC() const { return mem_; }

 protected:
  win::HDC target_;
  win::RECT rect_;
  win::HDC mem_ = nullptr;
  win::HBITMAP bitmap_ = nullptr;
  win::HGDIOBJ old_bitmap_ = nullptr;
};
