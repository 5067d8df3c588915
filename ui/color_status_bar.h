// Skinned status bar: a flat bar of one colour along the bottom of its parent, divided into
// panes; owner-drawn panes show light text. Without the size grip when asked before creation.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/window.h"

class CColorStatusBar : public win::Window {
 public:
  // Pane styles.
  static constexpr win::UINT kPaneNoBorders = 0x0100;
  static constexpr win::UINT kPaneOwnerDraw = 0x1000;
  static constexpr win::UINT kPaneStretch = 0x0800;

  CColorStatusBar();
  ~CColorStatusBar() override;

  // Must be called before Create; the main window passes true.
  void SetNoSizeGrip(bool no_grip) { m_bNoSizeGrip = no_grip; }
  // Creates the bar as a child of parent (style: WS_CHILD | WS_VISIBLE ...; SBARS_SIZEGRIP
  // is added unless the no-grip flag is set).
  bool Create(win::HWND parent, win::DWORD style, win::UINT id);
  // One pane per indicator id; pane texts start empty.
  bool SetIndicators(const win::UINT* ids, int count);
  void SetPaneInfo(int index, win::UINT id, win::UINT style, int width);
  void GetPaneInfo(int index, win::UINT* id, win::UINT* style, int* width) const;
  bool SetPaneText(int index, const std::string& text, bool update = true);
  std::string GetPaneText(int index) const;
  // Pane rectangle in the bar's client coordinates.
  void GetItemRect(int index, win::RECT* rect) const;
  void SetMinHeight(int height);
  int GetMinHeight() const { return min_height_; }
  // Stores the colour and paints the whole bar with it.
  void SetBackgroundColor(win::COLORREF color);
  win::COLORREF GetBackgroundColor() const { return m_crBack; }
  bool HasSizeGrip() const;

  bool m_bNoSizeGrip = false;
  win::COLORREF m_crBack;
  win::HFONT m_font = nullptr;

 protected:
  const win::MessageMap* GetMessageMap() const override;
  // Style adjustment before the window exists.
  virtual void PreCreateWindow(win::DWORD* style);
  void DrawItem(win::DRAWITEMSTRUCT* dis) override;

  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM);
  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnSetBkColor(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnNcHitTest(win::WPARAM, win::LPARAM);

 private:
  struct Pane {
    win::UINT id = 0;
    win::UINT style = 0;
    int width = 0;
    std::string text;
  };
  std::vector<Pane> panes_;
  int min_height_ = 19;
};
