/*
 * Paints over the buffer that the base constructor must already have set up.
 */
#include "ui/mem_search_dc.h"

#include "platform/ui/dc.h"
#include "platform/ui/win_api.h"

CMemSearchDC::CMemSearchDC(win::HDC target, const win::RECT& rect) : CDblBufferDC(target, rect) {
  win::FillSolidRect(mem_, &rect_, win::GetSysColor(win::COLOR_BTNFACE));
}
