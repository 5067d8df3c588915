// CDODudirDlg: the main window. A skinned frame (template 102) with the device panel on the
// left, the settings window on the right and the status bar below. It runs the list commands
// and hot keys through the panel, hands the selected camera to the settings side, keeps the
// status text current and paints its own frame.
#pragma once

#include <memory>
#include <string>

#include "program/main_window_layout.h"
#include "ui/base_dialog.h"
#include "ui/color_status_bar.h"

class CDeviceEntry;
class CDeviceViewDlg;

class CDODudirDlg : public CBaseDialog {
 public:
  explicit CDODudirDlg(win::HWND parent = nullptr);
  ~CDODudirDlg() override;

  win::BOOL OnInitDialog() override;

  // For the application and tests.
  CColorStatusBar& GetStatusBar() { return m_statusBar; }
  CDeviceViewDlg& GetDevicePanel();
  win::HWND GetDevicePanelWindow() const;
  win::HWND GetSettingsWindow() const;
  int GetStatusPaneWidth() const { return m_paneWidth.width(); }
  // Runs a list command (32772 home page, 32773 copy, 32775 select all); others do nothing.
  void RunListCommand(win::UINT id);

  static constexpr win::UINT kTemplate = 102;
  static constexpr win::UINT kStatusBarId = 59393;
  static constexpr win::UINT kStatusPaneId = 59137;

 protected:
  const win::MessageMap* GetMessageMap() const override;

  // Enter and Esc do not end the program (the settings form takes Enter for its own
  // buttons); closing goes through WM_CLOSE.
  void OnOK() override {}
  void OnCancel() override {}

  win::LRESULT OnCreate(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnSize(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnGetMinMaxInfo(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnNcPaint(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnPaint(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnQueryDragIcon(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnClose(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnUpdateStatus(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnSelectedDevice(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnListCommand(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnClearSelection(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnHotKey(win::WPARAM wp, win::LPARAM lp);

 private:
  // The two children; main_window_devices.cpp and main_window_settings.cpp are the places
  // that know their classes.
  struct Children;

  bool CreateDevicePanel();
  bool CreateSettingsWindow();
  bool ChildrenExist() const;
  std::string PanelStatusText(int mode) const;
  void ShowSelectedDevice(win::WPARAM wp, win::LPARAM lp);
  void ClearListSelection();
  void HandToSettings(const std::shared_ptr<CDeviceEntry>& entry, int refresh_kind);
  void ClearSettingsForm();

  void LayoutChildren(win::WPARAM size_type);
  win::RECT InitialWindowRect() const;
  void PaintFrame(win::HDC dc, int width, int height);

  std::unique_ptr<Children> m_children;
  CColorStatusBar m_statusBar;
  win::HFONT m_font = nullptr;
  win::HBITMAP m_captionIcon = nullptr;   // 207
  win::HBITMAP m_cornerBitmap = nullptr;  // 131
  win::HICON m_hIcon = nullptr;           // 128
  lorvane::program::StatusPaneWidth m_paneWidth;
  win::RECT m_statusBarClient{};
  bool m_bFitting = false;
};
