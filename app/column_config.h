// The device list's column records and their file, config.ini (beside the executable, or in
// the user's configuration folder for an installed program; see config_location.h):
// section "ColumnTextOrder" (title=position) and "ColumnTextVisible" (title=1 or 0).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/column_table.h"

struct ColumnRecord {
  std::string title;  // one of the column titles: identity and file key
  int order = 0;      // display position, 0 to COLUMN_COUNT - 1
  unsigned char visible = 0;
  int width = 0;  // width in pixels when widths are (re)applied
};

using ColumnRecords = std::array<ColumnRecord, COLUMN_COUNT>;

// Load results.
inline constexpr int COLUMNS_NO_FILE = 0;
inline constexpr int COLUMNS_BAD_FILE = 1;
inline constexpr int COLUMNS_LOADED = 2;

// The titles in title order.
std::array<std::string, COLUMN_COUNT> ColumnTitles();
// Index of a title in title order, -1 for an unknown text.
int ColumnTitleIndex(const std::string& title);
// The width a column starts with; 80 for an unknown title.
int DefaultColumnWidth(const std::string& title);
// Title order, record i with order i, shown as the column table says.
ColumnRecords DefaultColumnRecords();

// Reads and writes the records with the private-profile rules.
class CIniOperation {
 public:
  explicit CIniOperation(std::string path);
  virtual ~CIniOperation() = default;

  // Fills order and visible of each record by its title: 0 no file, 1 a file that
  // cannot be read or holds a bad value, 2 loaded.
  int Load(ColumnRecords& records);
  // Writes order and visible of every record; false at the first failed write.
  bool Save(const ColumnRecords& records);
  const std::string& GetPath() const { return path_; }

 private:
  std::string path_;
};

// The device list's access object for the file.
class CIniController {
 public:
  CIniController();  // config.ini where ConfigFilePath() puts it
  explicit CIniController(std::string path);
  virtual ~CIniController() = default;

  int Load(ColumnRecords& records) { return operation_->Load(records); }
  bool Save(const ColumnRecords& records) { return operation_->Save(records); }
  const std::string& GetPath() const { return operation_->GetPath(); }

 private:
  std::unique_ptr<CIniOperation> operation_;
};

// The executable's path with its file name replaced by "config.ini".
std::string ConfigPathBesideExecutable();

// What the list starts with.
struct LoadedColumns {
  ColumnRecords records;
  int shown = 0;                                 // shown records come first
  std::array<bool, COLUMN_COUNT> shown_flags{};  // by title index, for the column menu
  int message = 0;                               // string number to show, 0 for none
};

// Loads the file; a missing file, and a bad one, are replaced by the defaults, which
// are written back. A bad file also asks for the read-failure message.
LoadedColumns LoadColumnRecords(CIniController& controller);

// The arrangement of loaded records: default widths, shown flags, record k the one
// with order k. False when a shown record would follow a hidden one.
bool ArrangeLoadedColumns(ColumnRecords& records, int& shown,
                          std::array<bool, COLUMN_COUNT>& shown_flags);

// Shows the hidden column `title` as the last shown one: its record moves to
// position `shown` (exchanging title and width with the record there; orders stay
// with positions). Returns false, changing nothing, when no hidden record has it.
bool ShowColumnRecord(ColumnRecords& records, int& shown, const std::string& title);

// Hides the shown column `title`: later orders close the gap, the record moves to
// the end with order 7. Returns the position the record had (the control column to
// delete), or -1, changing nothing, when no shown record has it.
int HideColumnRecord(ColumnRecords& records, int& shown, const std::string& title);

// After a header drag: `column_order[i]` is the column shown at display position i.
// Columns outside the shown ones are ignored.
void UpdateColumnOrders(ColumnRecords& records, int shown, const std::vector<int>& column_order);
