// Skinned group frame: a 1-pixel frame line with its title in a gap of the top edge; the
// inside shows the parent's background.
#pragma once

#include "platform/ui/window.h"

class CColorGroupBox : public win::Window {
 public:
  CColorGroupBox();
  ~CColorGroupBox() override;

  win::HFONT titleFont = nullptr;
  win::COLORREF titleColour;
  win::COLORREF crBack;
  win::COLORREF crFrame;
  int titleLeft = 8;
  int titleTop = 0;
  int halfTitleHeight = 0;
  win::SIZE titleSize{};
  win::RECT lastFrame{};

 protected:
  const win::MessageMap* GetMessageMap() const override;
  void PreSubclassWindow() override;

  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnEraseBkgnd(win::WPARAM, win::LPARAM);

 private:
  void Paint(win::HDC dc);
};
