// Skinned push button: painted from four skin faces (normal, pressed, hot, disabled) with a
// centred bold caption. A press released outside the button arms a guard that makes the
// owner ignore the next click it hears (see ConsumeClick).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/window.h"
#include "ui/auto_font.h"

class CTextButton : public win::Window {
 public:
  CTextButton();
  ~CTextButton() override;

  // Face ids: normal, pressed, hot, disabled (0: the normal face). False when a face fails.
  bool LoadBitmaps(int normal_id, int pressed_id, int hot_id, int disabled_id);
  // Resizes the button to face 1 without moving, activating, redrawing or reordering it.
  void SizeToBitmap();
  // Whether the last left-button release was inside the button; re-arms the guard. Owners
  // call it first in their click handlers and ignore the click when it returns false.
  bool ConsumeClick();

  bool PreTranslateMessage(win::MSG* msg) override;

  int m_nDrawMode = 0;  // 0 image only, 2 image with centred caption
  int m_bImagesLoaded = 0;
  win::HBITMAP m_faces[4] = {};
  bool m_bLastClickInside = false;
  bool m_bHover = false;
  bool m_bChecked = false;
  bool m_bReleasedInside = true;
  bool m_bMouseInside = false;
  bool m_bDrawFocusRect = true;
  win::COLORREF m_crTransparent;
  std::unique_ptr<CAutoFont> m_pFont;
  std::string m_strText;  // caption, read from the window text once

 protected:
  const win::MessageMap* GetMessageMap() const override;
  void DrawItem(win::DRAWITEMSTRUCT* dis) override;

  win::LRESULT OnEraseBkgnd(win::WPARAM, win::LPARAM);
  win::LRESULT OnMouseMove(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnMouseHover(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnMouseLeave(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnLButtonDown(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnLButtonUp(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnSetCheck(win::WPARAM wp, win::LPARAM lp);

 private:
  bool BuildFace(int index, int bitmap_id);
  void DrawFace(win::HDC dc, int face) const;
  void FreeFaces();
};
