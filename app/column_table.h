// The device list's columns, one record each, in title order: everything that makes a
// column (its title, width, place in the header menu, alignment, the text a row shows in
// it and how it sorts). The column file, the row model, the list window, its header menu
// and lorvane-cli's tables all read this table; a new column is a new line here and its
// title in the string table.
#pragma once

#include <array>
#include <string>

#include "app/device_records.h"
#include "app/text_utils.h"
#include "res/strings/string_ids.h"

enum class ColumnAlign { kLeft, kCenter, kRight };

// How rows sort by a column: by the four dotted numbers of an IPv4 text, or byte by byte.
enum class ColumnSort { kDeviceAddress, kBytes };

struct ColumnSpec {
  // The title: what the header shows, and the column's key in config.ini.
  int title_string;
  // What the header menu shows for the column; 0 for the title.
  int menu_string;
  int default_width;  // pixels
  bool shown_by_default;
  // The header menu shows it checked and greyed: the user cannot hide it there.
  bool always_in_menu;
  ColumnAlign align;
  ColumnSort sort;
  // Characters the usual texts take: lorvane-cli's live table pads the column to it.
  int text_width;
  const std::string& (CKPXDeviceDetail::*text)() const;
};

// clang-format off
inline constexpr std::array kColumns = [] {
  namespace ids = lorvane::res;
  using D = CKPXDeviceDetail;
  using enum ColumnAlign;
  using enum ColumnSort;
  return std::array{
      //         title                           menu text                  width shown  fixed  align  sort            text  row's text
      ColumnSpec{ids::IDS_COLUMN_DEVICE_ADDRESS, 0,                         142,  true,  true,  kLeft, kDeviceAddress, 15,   &D::GetAddressText},
      ColumnSpec{ids::IDS_COLUMN_MAC_ADDRESS,    0,                         112,  true,  false, kLeft, kBytes,         17,   &D::GetMacText},
      ColumnSpec{ids::IDS_COLUMN_DHCP_FIXED,     0,                         124,  true,  false, kLeft, kBytes,         8,    &D::GetDhcpText},
      ColumnSpec{ids::IDS_COLUMN_HTTP_PORT,      0,                         90,   true,  false, kLeft, kBytes,         5,    &D::GetHttpPortText},
      ColumnSpec{ids::IDS_COLUMN_MODEL,          0,                         78,   true,  false, kLeft, kBytes,         16,   &D::GetModel},
      ColumnSpec{ids::IDS_COLUMN_SERIAL,         0,                         66,   true,  false, kLeft, kBytes,         16,   &D::GetSerial},
      ColumnSpec{ids::IDS_COLUMN_VERSION,        0,                         90,   true,  false, kLeft, kBytes,         12,   &D::GetVersion},
      ColumnSpec{ids::IDS_COLUMN_NIC_ADDRESS,    ids::IDS_MENU_NIC_ADDRESS, 110,  false, false, kLeft, kBytes,         15,   &D::GetNicAddressText},
  };
}();
// clang-format on

inline constexpr int COLUMN_COUNT = static_cast<int>(kColumns.size());

// The text column `column` (title order) shows for a row; empty for another index.
inline const std::string& ColumnText(const CKPXDeviceDetail& row, int column) {
  if (column < 0 || column >= COLUMN_COUNT)
    return EmptyText();
  return (row.*kColumns[static_cast<std::size_t>(column)].text)();
}
