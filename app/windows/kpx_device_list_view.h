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
  void SetMessageOwner(HWND owner) { message_owner_ = owner; }

  // ---- Device operations (the panel's device messages) ----
  void AddDevice(const std::shared_ptr<CDeviceEntry>& entry);
  void UpdateDevice(const std::shared_ptr<CDeviceEntry>& entry);
  void RemoveDevice(const std::shared_ptr<CDeviceEntry>& entry);

  void SortByTitle(const std::string& title);
  void CopyRows(const Rows& rows);
  // Marks every row selected; the selection list becomes all rows.
  void SelectAllRows();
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
  void SetColumnShown(const std::string& title, bool show);

  bool PreTranslateMessage(MSG* msg) override;

 protected:
  const win::MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnCreate(WPARAM wp, LPARAM lp);
  LRESULT OnSelectionChanged(WPARAM, LPARAM);
  LRESULT OnColumnOrderChanged(WPARAM, LPARAM);
  LRESULT OnRButtonDown(WPARAM wp, LPARAM lp);
  LRESULT OnInitMenuPopup(WPARAM wp, LPARAM lp);
  LRESULT OnMenuChar(WPARAM wp, LPARAM lp);
  LRESULT OnEraseBkgnd(WPARAM wp, LPARAM);
  void OnListCommand(UINT id);
  bool OnClick(NMHDR*, LRESULT*);
  bool OnGetDispInfo(NMHDR* nm, LRESULT*);
  bool OnColumnClick(NMHDR* nm, LRESULT*);
  bool OnDblClk(NMHDR* nm, LRESULT*);
  bool OnCustomDraw(NMHDR* nm, LRESULT* result);
  bool OnOdFindItem(NMHDR*, LRESULT* result);
  LRESULT OnHeaderNotify(WPARAM wp, LPARAM lp);

  void ReadSelectionStates();
  void UpdateItemCount();
  void ReapplyWidths();
  void UpdateSortMarks();
  std::vector<std::string> HeaderTitles() const;
  std::string HeaderTitle(int item) const;
  void SaveColumns();
  void ShowColumnMessage(int message_id);
  HWND MainWindow() const;

  CDeviceRowModel model_;
  ColumnRecords columns_ = DefaultColumnRecords();
  int shown_ = 0;
  std::vector<int> column_order_;
  std::unique_ptr<CIniController> ini_;
  HWND message_owner_ = nullptr;
  HIMAGELIST row_height_images_ = nullptr;
  int first_row_top_ = -1;
  std::string clipboard_text_;
};
