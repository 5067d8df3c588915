// Skinned report list base: report view with an always-visible selection, its own font and
// skinned header, vertical grid lines between the columns, no incremental search, and the
// selection colours the derived list's row drawing uses. Rows are drawn by the derived list.
#pragma once

#include <string>

#include "platform/ui/window.h"
#include "ui/header_ctrl_ex.h"

class CListCtrlEx : public win::Window {
 public:
  CListCtrlEx();
  ~CListCtrlEx() override;

  // Creates the list-view window (LVS_REPORT and LVS_SHOWSELALWAYS are added).
  bool Create(win::DWORD style, const win::RECT& rect, win::HWND parent, win::UINT id);

  // The list's header control (the platform's; m_header is attached to it).
  win::HWND GetHeaderCtrl() const;
  // Column order as the header shows it; false when it cannot be read.
  bool GetColumnOrderArray(int* order, int count) const;
  // Adds or removes the column with that title; the device list does it (and writes its
  // column configuration). The header's column menu calls it.
  virtual void SetColumnShown(const std::string& title, int shown);

  CHeaderCtrlEx m_header;
  win::HFONT m_font = nullptr;
  win::COLORREF m_crSelectedFocused = lorvane::ui::kListSelectionFocused;
  win::COLORREF m_crSelectedUnfocused = lorvane::ui::kListSelectionUnfocused;

 protected:
  const win::MessageMap* GetMessageMap() const override;
  virtual void PreCreateWindow(win::DWORD* style);
  // Sets the font and attaches m_header to the list's header (once).
  void PreSubclassWindow() override;
  // The list base draws no rows of its own.
  void DrawItem(win::DRAWITEMSTRUCT*) override {}

  // Base creation, then the header and the font; a derived WM_CREATE handler calls it first.
  win::LRESULT OnCreate(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);
  bool OnOdFindItem(win::NMHDR*, win::LRESULT* result);

  void AttachHeaderAndFont();
};
