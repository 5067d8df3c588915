// CKPXDeviceListView: the list of found cameras, an owner-data report list in the dark
// skin. Rows, selection, sorting and texts live in CDeviceRowModel; this class is the
// window side: the control's columns from the column configuration, cell texts on
// request, header clicks, selection reports and hot keys to the main window, the row
// menus, copying to the clipboard and the rows' drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/column_config.h"
#include "app/device_records.h"
#include "app/device_row_model.h"
#include "ui/color_menu.h"
#include "ui/list_ctrl_ex.h"

class CKPXDeviceListView : public CListCtrlEx {
 public:
  using Rows = CDeviceRowModel::Rows;

  CKPXDeviceListView();
  ~CKPXDeviceListView() override;

  // Where the column configuration lives; config.ini beside the executable unless
  // set before the window is created.
  void SetConfigPath(std::string path) { ini_ = std::make_unique<CIniController>(std::move(path)); }
  // The window that shows messages 5040 and 5041 disabled meanwhile (the panel).
  void SetMessageOwner(win::HWND owner) { message_owner_ = owner; }

  // ---- Device operations (the panel's device messages) ----
  void AddDevice(const std::shared_ptr<CDeviceEntry>& entry);
  void UpdateDevice(const std::shared_ptr<CDeviceEntry>& entry);
  void RemoveDevice(const std::shared_ptr<CDeviceEntry>& entry);

  // While the panel hands over a run of reports, the control's item count and the main
  // window's status follow once at the end of the run instead of once per row (nothing is
  // painted in between); any other change brings them up to date first.
  void BeginDeviceRun();
  void EndDeviceRun();

  void SortByTitle(const std::string& title);
  void CopyRows(const Rows& rows);
  // Marks every row selected; the selection list becomes all rows. The main window hears
  // of the selected camera when that changed (none once two or more are selected).
  void SelectAllRows();
  // Clears the selected and focused states of every selected row and forgets the selected
  // camera, so that a later report of it does not bring it back to the form.
  void ClearSelection();
  // The title of the column shown first (the first column record).
  std::string GetFirstColumnTitle() const;

  const Rows& GetRows() const { return model_.GetRows(); }
  const Rows& GetSelection() const { return model_.GetSelection(); }
  const CDeviceRowModel& GetModel() const { return model_; }
  const ColumnRecords& GetColumnRecords() const { return columns_; }
  int GetShownCount() const { return shown_; }

  // ---- Column configuration ----
  void LoadColumns();
  void ApplyWidths();
  // Called by the header's column menu: adds or removes the column and saves.
  void SetColumnShown(const std::string& title, int shown) override;

  bool PreTranslateMessage(win::MSG* msg) override;

 protected:
  const win::MessageMap* GetMessageMap() const override;

 private:
  win::LRESULT OnCreate(win::WPARAM wp, win::LPARAM lp);
  // wparam kReportIfChanged: only when the selected cameras differ from the last report.
  win::LRESULT OnSelectionChanged(win::WPARAM wp, win::LPARAM);
  win::LRESULT OnColumnOrderChanged(win::WPARAM, win::LPARAM);
  win::LRESULT OnRButtonDown(win::WPARAM wp, win::LPARAM lp);
  // Shift+F10 or the menu key: the row menu at the focused row.
  win::LRESULT OnContextMenu(win::WPARAM, win::LPARAM lp);
  // The row menu for the selected rows (none: no menu) at a screen point.
  void ShowRowMenu(win::POINT screen);
  win::LRESULT OnInitMenuPopup(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnMenuChar(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM);
  void OnListCommand(win::UINT id);
  bool OnClick(win::NMHDR*, win::LRESULT*);
  bool OnItemChanged(win::NMHDR* nm, win::LRESULT*);
  bool OnGetDispInfo(win::NMHDR* nm, win::LRESULT*);
  bool OnColumnClick(win::NMHDR* nm, win::LRESULT*);
  bool OnDblClk(win::NMHDR* nm, win::LRESULT*);
  bool OnCustomDraw(win::NMHDR* nm, win::LRESULT* result);
  win::LRESULT OnHeaderNotify(win::WPARAM wp, win::LPARAM lp);

  void DrawRow(win::HDC dc, int row);
  void ReadSelectionStates();
  // Runs a change of the rows (sort, removal) and then puts the control's selected and
  // focused states back on the same cameras, wherever they now stand.
  template <class Change>
  void KeepSelectionOnCameras(Change change);
  void ApplySelectionStates(const CDeviceRowModel::Row& focused);
  CDeviceRowModel::Row FocusedRow() const;
  // Sends WM_SELECTED_DEVICE for the current selection and remembers what it said.
  void ReportSelectedDevice();
  bool SelectionDiffersFromReport() const;
  void UpdateItemCount();
  // Sets the item count a run of reports left behind.
  void FlushItemCount();
  void ReapplyWidths();
  void UpdateSortMarks();
  std::vector<std::string> HeaderTitles() const;
  std::string HeaderTitle(int item) const;
  void SaveColumns();
  void ShowColumnMessage(int message_id);
  win::HWND MainWindow() const;

  // Every row's height, set by a 1 x kRowHeight image list; the background's stripes and the
  // text's place in a row follow it.
  static constexpr int kRowHeight = 20;

  CDeviceRowModel model_;
  ColumnRecords columns_ = DefaultColumnRecords();
  int shown_ = 0;
  std::vector<int> column_order_;
  std::unique_ptr<CIniController> ini_;
  win::HWND message_owner_ = nullptr;
  win::HIMAGELIST row_height_images_ = nullptr;
  int first_row_top_ = -1;
  // True while the list itself sets the control's states (no user change to report).
  bool applying_states_ = false;
  // A check of the selection is posted and not yet run.
  bool selection_check_posted_ = false;
  // What the main window last heard: the number of selected cameras and the single one.
  std::size_t reported_count_ = 0;
  std::string reported_mac_;
  std::string clipboard_text_;
  int device_run_depth_ = 0;
  bool count_pending_ = false;   // rows were added in a run; the control does not know yet
  bool status_pending_ = false;  // the main window has not heard of them yet
  CColorMenu row_menu_;
};
