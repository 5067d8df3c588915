// What the skinned check box and radio button share: attached to a template button they turn
// it owner-drawn and draw a 20 x 20 box image and their text in the skin colours.
#pragma once

#include "platform/ui/window.h"

class CColorBoxButton : public win::Window {
 public:
  ~CColorBoxButton() override;

  bool PreTranslateMessage(win::MSG* msg) override;

 protected:
  // image_ids: the bitmaps in image-list order; image_height: the list's image height.
  CColorBoxButton(const int* image_ids, int image_count, int image_height, bool single_line);

  const win::MessageMap* GetMessageMap() const override;
  void PreSubclassWindow() override;
  void DrawItem(win::DRAWITEMSTRUCT* dis) override;
  // Index of the box image for the current state.
  virtual int BoxImage(bool enabled) const = 0;

  win::LRESULT OnEraseBkgnd(win::WPARAM, win::LPARAM);
  win::LRESULT OnLButtonDblClk(win::WPARAM wp, win::LPARAM lp);

 public:
  win::HFONT m_font = nullptr;
  int m_nChecked = 0;
  int m_nStyleAtAttach = 0;
  int m_bDrawFocus = 1;
  int m_bSingleLine = 0;
  win::COLORREF m_crText;
  win::COLORREF m_crTextDisabled;
  win::HIMAGELIST m_images = nullptr;
};
