// Skinned scroll bars for a list view without replacing it: the extension subclasses the
// list, keeps the native bars out of the list's own non-client layout, reserves the same room
// for two self-drawn bars (vertical on the right, horizontal at the bottom), paints and
// hit-tests them, tracks the mouse over them and turns what the user does into the
// WM_VSCROLL / WM_HSCROLL requests the list already understands. The list keeps its scroll
// state; the bars re-read it whenever the list paints. User-interface thread only.
#pragma once

#include "win/types.h"
#include "ui/skin_ui/bmp_draw.h"
#include "ui/skin_ui/list_view_scroll_bar_wnd.h"
#include "ui/skin_ui/sub_class_window.h"

namespace skin_ui {

class BaseScrollBarExtension : public SubClassWindow {
 public:
  // SB_VERT: the vertical bar's position, SB_HORZ: the horizontal one's, else 0x10000000.
  virtual int GetBarPosition(int bar) = 0;
  // Copies range, position and page into the bar, redraws it when asked, and passes the call
  // on to SetScrollInfo.
  virtual int SetBarScrollInfo(int bar, const win::SCROLLINFO& si, bool redraw,
                               int line_size = 0) = 0;
  // A control to sit beside the horizontal bar.
  virtual void DockControl(win::HWND control) = 0;
};

// The parts of the extension that are no template: routing, the non-client calculation and
// layout, the corner box. The two bars are reached through the virtual operations below.
class ScrollBarExtensionCore : public BaseScrollBarExtension {
 public:
  // Takes over hwnd; an extension already on it detaches first.
  void Attach(win::HWND hwnd);
  win::LRESULT WindowProc(win::UINT msg, win::WPARAM wp, win::LPARAM lp) override;

  int VerticalWidth() const { return m_vWidth; }
  int HorizontalHeight() const { return m_hHeight; }
  // The corner box between the bars, in window coordinates (empty without both bars).
  win::RECT CornerBox() const { return m_corner; }

 protected:
  // Both bars: offer a message (true: answered), react after the previous procedure, place.
  virtual bool OfferToBars(win::UINT msg, win::WPARAM wp, win::LPARAM lp, win::LRESULT* result) = 0;
  virtual void AfterPrevious(win::UINT msg) = 0;
  virtual void BindBars(win::HWND hwnd) = 0;
  virtual void LayoutBars(const win::RECT& client_in_window, win::DWORD style) = 0;
  virtual void ClearHotParts() = 0;

  win::LRESULT OnNcCalcSize(win::WPARAM wp, win::LPARAM lp);
  void PaintCorner();
  // Moves the window's style without the list noticing.
  void SetStyleQuietly(win::DWORD style);

  win::DWORD m_style = 0;  // at the last layout
  int m_vWidth = 17;
  int m_hHeight = 17;
  win::POINT m_topLeft{};  // in the parent's client coordinates
  bool m_bChangingStyle = false;
  win::HWND m_docked = nullptr;
  win::RECT m_corner{};
};

template <template <int, class> class BarWnd, class VDrawer, class HDrawer>
class ScrollBarExtension : public ScrollBarExtensionCore {
 public:
  using VerticalBar = BarWnd<kVertical, VDrawer>;
  using HorizontalBar = BarWnd<kHorizontal, HDrawer>;

  void Detach() override {
    m_vBar.Reset();
    m_hBar.Reset();
    ScrollBarExtensionCore::Detach();
  }
  int GetBarPosition(int bar) override {
    if (bar == win::SB_VERT)
      return m_vBar.pos;
    if (bar == win::SB_HORZ)
      return m_hBar.pos;
    return 0x10000000;
  }
  int SetBarScrollInfo(int bar, const win::SCROLLINFO& si, bool redraw,
                       int line_size = 0) override {
    auto apply = [&](auto& b) {
      if (si.fMask & win::SIF_RANGE) {
        b.min = si.nMin;
        b.max = si.nMax;
      }
      if (si.fMask & win::SIF_POS)
        b.pos = si.nPos;
      if (si.fMask & win::SIF_TRACKPOS)
        b.pos = si.nTrackPos;
      if (si.fMask & win::SIF_PAGE)
        b.page = static_cast<int>(si.nPage);
      if (line_size > 0)
        b.line = line_size;
      ComputeThumb(&b, b.kOrientation);
      if (redraw)
        b.Redraw();
    };
    if (bar == win::SB_VERT)
      apply(m_vBar);
    else if (bar == win::SB_HORZ)
      apply(m_hBar);
    return win::SetScrollInfo(m_hWnd, bar, &si, redraw);
  }
  void DockControl(win::HWND control) override { m_docked = control; }

  const VerticalBar& Vertical() const { return m_vBar; }
  const HorizontalBar& Horizontal() const { return m_hBar; }

 protected:
  bool OfferToBars(win::UINT msg, win::WPARAM wp, win::LPARAM lp, win::LRESULT* result) override {
    return m_vBar.OnMessage(msg, wp, lp, result) || m_hBar.OnMessage(msg, wp, lp, result);
  }
  void AfterPrevious(win::UINT msg) override {
    auto react = [msg](auto& b) {
      if (!b.IsVisible())
        return;
      if (msg == win::WM_NCPAINT) {
        b.Redraw();
      } else if ((msg == win::WM_PAINT || msg == win::WM_ERASEBKGND) && !b.IsPressed()) {
        b.RefreshFromWindow();
        b.Redraw();
      }
    };
    react(m_vBar);
    react(m_hBar);
  }
  void BindBars(win::HWND hwnd) override {
    m_vBar.window = hwnd;
    m_hBar.window = hwnd;
  }
  void LayoutBars(const win::RECT& k, win::DWORD style) override {
    const bool empty = k.right <= k.left || k.bottom <= k.top;
    if (empty) {
      m_vBar.SetVisible(false);
      m_hBar.SetVisible(false);
    } else {
      if (style & win::WS_VSCROLL) {
        const int bottom = k.bottom - ((style & win::WS_HSCROLL) ? m_hHeight : 0);
        m_vBar.SetBarRect({k.right - m_vWidth, k.top, k.right, bottom});
        m_vBar.RefreshFromWindow();
        m_vBar.SetVisible(true);
      } else {
        m_vBar.SetVisible(false);
      }
      if (style & win::WS_HSCROLL) {
        const int right = k.right - ((style & win::WS_VSCROLL) ? m_vWidth : 0);
        m_hBar.SetBarRect({k.left, k.bottom - m_hHeight, right, k.bottom});
        m_hBar.RefreshFromWindow();
        m_hBar.SetVisible(true);
      } else {
        m_hBar.SetVisible(false);
      }
    }
    m_style = style;
    m_corner = win::RECT{};
    if ((style & win::WS_VSCROLL) && (style & win::WS_HSCROLL) && !empty) {
      const win::RECT& h = m_hBar.barRect;
      m_corner = win::RECT{h.right, h.top, h.right + m_vWidth, h.top + m_hHeight};
    }
  }
  void ClearHotParts() override {
    m_vBar.ClearHot();
    m_hBar.ClearHot();
  }

  VerticalBar m_vBar;
  HorizontalBar m_hBar;
};

// An extension that deletes itself when it detaches (when its window is destroyed, or when
// another extension replaces it). Create it with new.
template <class Extension>
class MemManage : public Extension {
 public:
  void Detach() override {
    Extension::Detach();
    delete this;
  }
};

using ListViewScrollBarExtension =
    ScrollBarExtension<ListViewScrollBarWnd, BmpDraw<kVertical, 182>, BmpDraw<kHorizontal, 181>>;

// Gives the list view skinned scroll bars until it is destroyed.
void SkinListViewScrollBars(win::HWND list);

}  // namespace skin_ui
