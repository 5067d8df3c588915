// Off-screen context like CDblBufferDC whose picture starts filled with the system
// button-face colour; the push buttons draw on it.
#pragma once

#include "ui/dbl_buffer_dc.h"

class CMemSearchDC : public CDblBufferDC {
 public:
  CMemSearchDC(win::HDC target, const win::RECT& rect);
  ~CMemSearchDC() override = default;
};
