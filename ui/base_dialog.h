// Base of every skinned top-level window: replaces the system frame with a 3-pixel border and
// a 26-pixel caption band that it paints itself, with its own close, maximise, restore and
// minimise buttons (hover and pressed looks, mouse capture while pressed), its own hit test
// with eight resize zones, and the skin's dark colours for its client area and children.
#pragma once

#include <string>

#include "platform/ui/dialog.h"
#include "ui/caption_button.h"
#include "ui/frame_geometry.h"

class CBaseDialog : public win::Dialog {
 public:
  CBaseDialog(win::UINT template_id, win::HWND parent);
  ~CBaseDialog() override;

  // Options take effect at the next frame calculation and paint; each returns the dialog.
  CBaseDialog& SetResizable(bool resizable);
  CBaseDialog& SetMinMaxButtons(bool show);
  CBaseDialog& SetSysMenuEnabled(bool enabled);
  // The drawn caption; the window's text follows it (the desktop's task list, readers).
  void SetCaptionText(const std::string& text);
  const std::string& GetCaptionText() const { return m_strCaption; }

  // Client pixels from the client edge to the inner panel (left, right and bottom; top).
  static int GetSideMargin();
  static int GetTopMargin();

  win::BOOL OnInitDialog() override;

  // The caption button a hit code stands for, or null.
  CCaptionButton* ButtonFromHitCode(int hit);
  // Caption band in window coordinates.
  void GetCaptionRect(win::RECT* rect) const;
  // Redraws the previous hot button in its own state and the button of hit with look
  // (1 hot, 2 pressed); nothing when neither changed.
  void SetHotButton(int hit, int look);

  int GetPressedHit() const { return m_nPressedHit; }
  int GetHotHit() const { return m_nHotHit; }
  int GetHotLook() const { return m_nHotLook; }
  bool IsCloseEnabled() const { return m_bCloseEnabled; }

 protected:
  const win::MessageMap* GetMessageMap() const override;

  // Moves the window to its monitor's work area (after maximising).
  void FitToWorkArea();

  // ---- Frame painting, shared with windows that paint more of their frame ----
  // The caption band from its bitmap, the black outline, the caption buttons, the line under
  // the caption and the border rings of a window width x height.
  void PaintFrameChrome(win::HDC dc, int width, int height);
  // The inner panel's edge: light along the top and left, dark along the bottom and right.
  static void PaintPanelEdge(win::HDC dc, const win::RECT& edge);
  // The caption text in white with the caption font, transparent, inside rect.
  void PaintCaptionText(win::HDC dc, win::RECT rect, win::UINT format);
  // Width of the caption text in the caption font (0 without the font).
  int CaptionTextWidth(win::HDC dc);
  lorvane::ui::FrameOptions Options() const;
  lorvane::ui::FrameButtons Buttons() const;

  win::LRESULT OnNcCreate(win::WPARAM, win::LPARAM);
  win::LRESULT OnNcCalcSize(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnNcHitTest(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnNcPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnSetCursor(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnNcLButtonDown(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnNcLButtonDblClk(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnNcMouseMove(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnNcMouseLeave(win::WPARAM, win::LPARAM);
  win::LRESULT OnMouseMove(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnLButtonUp(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnCaptureChanged(win::WPARAM, win::LPARAM);
  win::LRESULT OnSize(win::WPARAM, win::LPARAM);
  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM);
  win::LRESULT OnCtlColorEdit(win::WPARAM wp, win::LPARAM);
  win::LRESULT OnCtlColorStatic(win::WPARAM wp, win::LPARAM);
  win::LRESULT OnCtlColorOther(win::WPARAM, win::LPARAM);

  CCaptionButton m_closeButton;
  CCaptionButton m_minButton;
  CCaptionButton m_maxButton;
  CCaptionButton m_restoreButton;
  win::HBITMAP m_captionBitmap = nullptr;
  std::string m_strCaption = "Base Dialog";
  bool m_bGdiCreated = false;
  bool m_bResizable = false;
  bool m_bShowMinMax = true;
  bool m_bCloseEnabled = true;
  int m_nPressedHit = 0;
  int m_nHotHit = 0;
  int m_nHotLook = 0;
  win::HBRUSH m_dialogBrush = nullptr;
  win::HBRUSH m_editBrush = nullptr;
  win::HFONT m_dialogFont = nullptr;
  bool m_bSysMenuEnabled = false;
  win::HFONT m_captionFont = nullptr;

 private:
  void SyncButtonStates();
};
