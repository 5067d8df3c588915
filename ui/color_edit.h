// Skinned edit: a one-pixel dark border with a ring of the edit colour inside it; while
// disabled (and not a password edit) it paints its text itself, grey on the panel colour.
#pragma once

#include <string>

#include "platform/ui/window.h"

class CColorEdit : public win::Window {
 public:
  CColorEdit();
  ~CColorEdit() override;

  // Replaces the font by one made from the description and redraws.
  void SetFontFromDescription(const win::LOGFONT& lf);
  void SetText(const std::string& text) { SetWindowText(text); }

  win::COLORREF crBorderTopLeft;
  win::COLORREF crBorderBottomRight;
  win::COLORREF crText;
  win::COLORREF crBack;
  win::HBRUSH backBrush = nullptr;
  win::HFONT font = nullptr;
  int disabledTextTop = 1;
  int disabledTextSide = 2;

 protected:
  const win::MessageMap* GetMessageMap() const override;

  win::LRESULT OnNcPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnRButtonDown(win::WPARAM, win::LPARAM);
  win::LRESULT OnSetText(win::WPARAM, win::LPARAM);

 private:
  void PaintDisabled();
};
