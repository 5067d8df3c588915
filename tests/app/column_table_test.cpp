// The column table as the user meets it: a camera's texts under each title, the columns a
// first start shows with their widths, and that every column has a title of its own.
#include "app/column_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/column_config.h"
#include "app/device_row_model.h"
#include "tests/support/camera_fixture.h"

namespace {

using lorvane::test::Camera;
using lorvane::test::MakeEntry;

// A new column adds its line here: the text a camera shows under the new title.
TEST(ColumnTable, ACamerasTextsUnderEachTitle) {
  auto spec = Camera(0x1a2, 23, 8080, "VX-200");
  spec.dhcp = 1;
  spec.version = "2.4.1";
  CDeviceRowModel model;
  const auto& row = *model.Add(std::shared_ptr<const CDeviceEntry>(MakeEntry(spec)));
  const struct {
    const char* title;
    const char* text;
  } cells[] = {
      {"Device address(IPv4)", "192.168.0.23"},
      {"MAC address", "02-00-00-00-01-a2"},
      {"DHCP/Fixed IP(IPv4)", "DHCP"},
      {"HTTP Port No.", "8080"},
      {"Model", "VX-200"},
      {"Serial No.", "S418"},
      {"Version No.", "2.4.1"},
      {"IP address of NIC", "10.77.1.1"},
  };
  ASSERT_EQ(std::size(cells), kColumns.size()) << "every column has its line here";
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.title);
    ASSERT_GE(ColumnTitleIndex(cell.title), 0) << "a column has this title";
    EXPECT_EQ(cell.text, CDeviceRowModel::CellText(row, cell.title));
  }
}

TEST(ColumnTable, EveryColumnHasATitleOfItsOwnAndAText) {
  std::set<std::string> titles;
  for (const auto& title : ColumnTitles()) {
    EXPECT_FALSE(title.empty());
    titles.insert(title);
  }
  EXPECT_EQ(kColumns.size(), titles.size()) << "titles are the columns' keys in config.ini";
  for (const ColumnSpec& spec : kColumns) {
    EXPECT_NE(nullptr, spec.text);
    EXPECT_GT(spec.default_width, 0);
  }
  EXPECT_EQ("", ColumnText(CKPXDeviceDetail(), COLUMN_COUNT)) << "past the last column";
  EXPECT_EQ("", ColumnText(CKPXDeviceDetail(), -1));
}

// What a first start shows: every column but the NIC's, at their widths, in title order.
TEST(ColumnTable, AFirstStartShowsTheDefaultColumns) {
  const ColumnRecords records = DefaultColumnRecords();
  std::string shown;
  for (const ColumnRecord& record : records) {
    if (record.visible == 1)
      shown += record.title + "=" + std::to_string(record.width) + ";";
  }
  EXPECT_EQ(
      "Device address(IPv4)=142;MAC address=112;DHCP/Fixed IP(IPv4)=124;HTTP Port No.=90;"
      "Model=78;Serial No.=66;Version No.=90;",
      shown);
  EXPECT_EQ(110, DefaultColumnWidth("IP address of NIC"));
  EXPECT_EQ(80, DefaultColumnWidth("no such column"));
}

}  // namespace
