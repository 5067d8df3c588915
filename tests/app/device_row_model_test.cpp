#include "app/device_row_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/column_config.h"
#include "tests/support/camera_fixture.h"

namespace {

using lorvane::test::Camera;
using lorvane::test::CameraSpec;
using lorvane::test::MacOf;
using lorvane::test::MakeEntry;

std::vector<std::string> Column(const CDeviceRowModel& model, int column) {
  std::vector<std::string> texts;
  for (const auto& row : model.GetRows())
    texts.push_back(ColumnText(*row, column));
  return texts;
}

// Sorting and copying find a column by its header text, so these must equal the titles in the
// column table exactly.
const std::string kAddress = "Device address(IPv4)";
const std::string kPort = "HTTP Port No.";
const std::string kModel = "Model";

TEST(CDeviceRowModel, AddUpdateRemoveFollowTheMacText) {
  CDeviceRowModel model;
  model.Add(*MakeEntry(Camera(1, 11)));
  model.Add(*MakeEntry(Camera(2, 12)));
  model.Add(*MakeEntry(Camera(3, 13)));

  // Starts false so that the check below proves Update wrote it.
  bool replaced = false;
  // Camera 2 keeps its MAC and gets a new last address number, 99, so the second row is replaced
  // in place. Nothing is selected, so Update returns null even though it replaced a row; only the
  // flag tells the two apart.
  EXPECT_EQ(nullptr, model.Update(*MakeEntry(Camera(2, 99)), &replaced));
  EXPECT_TRUE(replaced);
  EXPECT_EQ((std::vector<std::string>{"192.168.0.11", "192.168.0.99", "192.168.0.13"}),
            Column(model, 0));

  // A camera the list does not hold changes nothing.
  model.Update(*MakeEntry(Camera(7, 77)), &replaced);
  // The flag was still true from the first update, so false shows that Update also writes it when
  // no row matches.
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(model.Remove(*MakeEntry(Camera(7, 77))));
  EXPECT_EQ(3u, model.GetCount());

  // A lost report removes by MAC whatever content it carries.
  EXPECT_TRUE(model.Remove(*MakeEntry(Camera(1, 200))));
  // The report carried address 200 while the row held 11, and the row went all the same. The other
  // two keep their order.
  EXPECT_EQ((std::vector<std::string>{MacOf(2), MacOf(3)}), Column(model, 1));
}

TEST(CDeviceRowModel, AnUpdateOfTheSelectedCameraIsReportedWithTheNewRow) {
  CDeviceRowModel model;
  model.Add(*MakeEntry(Camera(1, 11)));
  model.Add(*MakeEntry(Camera(2, 12)));
  // Selections are row indexes counted from 0, so 1 means the second camera.
  model.SetSelection({1});
  // This call turns a one-row selection into the selected camera, which the MAC getter and
  // Update's return value depend on.
  ASSERT_TRUE(model.TakeSingleSelection());
  EXPECT_EQ(MacOf(2), model.GetSelectedMac());

  // Row 0 is not the selected camera, so its replacement gives null.
  EXPECT_EQ(nullptr, model.Update(*MakeEntry(Camera(1, 50))));
  const auto reported = model.Update(*MakeEntry(Camera(2, 60)));
  ASSERT_NE(nullptr, reported);
  EXPECT_EQ("192.168.0.60", reported->GetAddressText());
  // Compares pointers: the reported entry is the very one the list now holds, still at index 1.
  EXPECT_EQ(reported, model.GetRows()[1]);

  // Two selected rows: no selected camera any more, updates are not reported.
  model.SetSelection({0, 1});
  EXPECT_FALSE(model.TakeSingleSelection());
  EXPECT_EQ("", model.GetSelectedMac());
  EXPECT_EQ(nullptr, model.GetSelectedDetail());
  EXPECT_EQ(nullptr, model.Update(*MakeEntry(Camera(2, 61))));
}

// The row of the selected camera hands over the entry it was filled from; once the row is
// gone, a reply of that camera hands over nothing, even before the selection is read again.
TEST(CDeviceRowModel, ARowHandsOverItsOwnEntryAndAGoneRowNone) {
  CDeviceRowModel model;
  const auto first = MakeEntry(Camera(1, 11));
  model.Add(std::shared_ptr<const CDeviceEntry>(first));
  model.Add(std::shared_ptr<const CDeviceEntry>(MakeEntry(Camera(2, 12))));
  EXPECT_EQ(first, model.GetRows()[0]->GetEntry());
  model.SetSelection({1});
  ASSERT_TRUE(model.TakeSingleSelection());

  const auto newer = MakeEntry(Camera(2, 60));
  const auto reported = model.Update(std::shared_ptr<const CDeviceEntry>(newer));
  ASSERT_NE(nullptr, reported);
  EXPECT_EQ(newer, reported->GetEntry());

  // The keys moved the selection to camera 1; camera 2 is lost before the list reads it.
  model.SetSelection({0});
  ASSERT_TRUE(model.Remove(*newer));
  bool replaced = true;
  EXPECT_EQ(nullptr,
            model.Update(std::shared_ptr<const CDeviceEntry>(MakeEntry(Camera(2, 61))), &replaced));
  EXPECT_FALSE(replaced);
  // A row filled from a copy of an entry keeps none.
  EXPECT_EQ(nullptr, model.Add(*first)->GetEntry());
}

TEST(CDeviceRowModel, SelectionIsKeptInRowOrder) {
  CDeviceRowModel model;
  for (int i = 1; i <= 4; ++i)
    model.Add(*MakeEntry(Camera(i, static_cast<std::uint8_t>(i))));
  // Of four rows only indexes 0 to 3 exist, so 9 and -1 are dropped and the repeated 3 counts
  // once. What is left is 0 and 3, which are cameras 1 and 4 whatever order the indexes came in.
  model.SetSelection({3, 0, 3, 9, -1});
  ASSERT_EQ(2u, model.GetSelection().size());
  EXPECT_EQ(MacOf(1), model.GetSelection()[0]->GetMacText());
  EXPECT_EQ(MacOf(4), model.GetSelection()[1]->GetMacText());
  model.SelectAll();
  EXPECT_EQ(model.GetRows(), model.GetSelection());
}

TEST(CDeviceRowModel, HeaderClicksFollowTheDirectionRules) {
  CDeviceRowModel model;
  // The values are picked so that number order and text order differ: by number the last address
  // parts run 9, 10, 100, by text 10, 100, 9.
  model.Add(*MakeEntry(Camera(1, 10, 80)));
  model.Add(*MakeEntry(Camera(2, 9, 10000)));
  model.Add(*MakeEntry(Camera(3, 100, 8080)));
  EXPECT_EQ(kAddress, model.GetSortTitle());
  EXPECT_TRUE(model.IsAscending());

  struct Click {
    std::string title;
    bool ascending;
    int column;
    std::vector<std::string> expected;
  };
  // The clicks run in sequence on one model, so each expected row depends on those before it. A
  // repeated click on the current header flips the direction; a change of header goes back to
  // ascending, as the last row shows for the address.
  const std::vector<Click> clicks = {
      // The address column starts as the sort column, so its first click descends.
      {kAddress, false, 0, {"192.168.0.100", "192.168.0.10", "192.168.0.9"}},
      {kAddress, true, 0, {"192.168.0.9", "192.168.0.10", "192.168.0.100"}},
      // Any other header starts ascending; ports sort as texts.
      {kPort, true, 3, {"10000", "80", "8080"}},
      {kPort, false, 3, {"8080", "80", "10000"}},
      {kPort, true, 3, {"10000", "80", "8080"}},
      {kAddress, true, 0, {"192.168.0.9", "192.168.0.10", "192.168.0.100"}},
  };
  for (const auto& click : clicks) {
    model.OnHeaderClick(click.title);
    EXPECT_EQ(click.title, model.GetSortTitle());
    EXPECT_EQ(click.ascending, model.IsAscending()) << click.title;
    EXPECT_EQ(click.expected, Column(model, click.column)) << click.title;
  }
}

TEST(CDeviceRowModel, SortingIgnoresUnknownTitlesAndOrdersPrefixesFirst) {
  CDeviceRowModel model;
  model.SortByTitle(kModel);  // no rows: nothing to do
  // Added out of order, so that an ignored sort can be told from one that ran.
  model.Add(*MakeEntry(Camera(1, 1, 80, "VX-10")));
  model.Add(*MakeEntry(Camera(2, 2, 80, "VX-1")));
  model.Add(*MakeEntry(Camera(3, 3, 80, "VX-100")));
  model.SortByTitle("No such column");
  model.SortByTitle("");
  EXPECT_EQ((std::vector<std::string>{"VX-10", "VX-1", "VX-100"}), Column(model, 4));
  model.SortByTitle(kModel);
  // VX-1 is the start of both other texts, and the shorter text comes first.
  EXPECT_EQ((std::vector<std::string>{"VX-1", "VX-10", "VX-100"}), Column(model, 4));
  // SortByTitle keeps the sort title of the header.
  EXPECT_EQ(kAddress, model.GetSortTitle());
}

// Sorting reads packed keys instead of the texts; whatever the texts (shared prefixes longer
// than the packed part, bytes above 0x7f, prefixes of each other, empty ones) the rows must end
// in the order the column's comparison gives, in both directions.
TEST(CDeviceRowModel, SortedRowsFollowTheColumnsComparison) {
  // The bytes 0x01 and 0xff would swap places if characters were compared as signed values.
  const std::vector<std::string> pieces = {"", "a", "b", "\x01", "\xff", "VX-1000-long-prefix-"};
  // Gives 6 * 6 * 3 = 108 texts. Some are equal, for example "a" as the first piece alone or as
  // the second alone, so ties are covered too.
  std::vector<std::string> models;
  for (const auto& first : pieces)
    for (const auto& second : pieces)
      for (const auto& third : {"", "a", "\xff"})
        models.push_back(first + second + third);
  CDeviceRowModel model;
  int number = 0;
  for (const auto& text : models) {
    ++number;
    // The cast keeps the low byte, so camera 7 gets 259 - 256 = 3. This scatters the addresses
    // instead of adding them already sorted.
    CameraSpec spec = Camera(number, static_cast<std::uint8_t>(number * 37));
    spec.address[2] = static_cast<std::uint8_t>(number % 7);
    spec.model = text.c_str();
    model.Add(*MakeEntry(spec));
  }
  // Column 0 compares by number, the others here by bytes.
  for (const int column : {0, 1, 4, 7}) {
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(column);
      SCOPED_TRACE(descending);
      const std::string title = ColumnTitles()[static_cast<std::size_t>(column)];
      // SortByTitle uses the current direction and cannot change it, so the direction is set first
      // with a click on the header that is already the sort column.
      if (model.IsAscending() == descending)
        model.OnHeaderClick(model.GetSortTitle());  // flip the direction
      model.SortByTitle(title);
      const auto texts = Column(model, column);
      ASSERT_EQ(models.size(), texts.size());
      for (std::size_t i = 1; i < texts.size(); ++i) {
        // Equal neighbours give 0, which passes in both directions; only a pair in the wrong order
        // fails.
        const int c = CompareColumnTexts(column, texts[i - 1], texts[i]);
        ASSERT_TRUE(descending ? c >= 0 : c <= 0) << texts[i - 1] << " before " << texts[i];
      }
    }
  }
}

// Texts of exactly the packed length that differ in their last byte only; the
// selection list follows its cameras to their new rows.
TEST(CDeviceRowModel, SortingOrdersByTheLastPackedByteAndMovesTheSelection) {
  CDeviceRowModel model;
  model.Add(*MakeEntry(Camera(1, 1, 80, "SN00000000000002")));
  model.Add(*MakeEntry(Camera(2, 2, 80, "SN00000000000001")));
  model.Add(*MakeEntry(Camera(3, 3, 80, "SN00000000000003")));
  model.SetSelection({0, 1});

  model.OnHeaderClick(kModel);
  EXPECT_EQ((std::vector<std::string>{"SN00000000000001", "SN00000000000002", "SN00000000000003"}),
            Column(model, 4));
  EXPECT_EQ((std::vector<int>{0, 1}), model.SelectedIndexes());

  model.OnHeaderClick(kModel);
  EXPECT_EQ((std::vector<std::string>{"SN00000000000003", "SN00000000000002", "SN00000000000001"}),
            Column(model, 4));
  EXPECT_EQ((std::vector<int>{1, 2}), model.SelectedIndexes());
}

TEST(CompareColumnTexts, AddressesCompareByNumbersOtherColumnsByBytes) {
  EXPECT_LT(CompareColumnTexts(0, "192.168.0.9", "192.168.0.10"), 0);
  EXPECT_GT(CompareColumnTexts(0, "10.0.0.1", "9.255.255.255"), 0);
  // The texts differ but both read as the same number, so they count as equal.
  EXPECT_EQ(0, CompareColumnTexts(0, "192.168.0.01", "192.168.0.1"));
  // Column 7 also holds dotted texts but compares them by bytes: at the first difference '1' is
  // below '9', so 10 comes before 9.
  EXPECT_LT(CompareColumnTexts(7, "10.77.1.10", "10.77.1.9"), 0);
  EXPECT_LT(CompareColumnTexts(4, "Zeta", "alpha"), 0);  // bytes: upper case first
}

TEST(CDeviceRowModel, CopyTextJoinsTheHeaderColumnsOfEachRow) {
  CDeviceRowModel model;
  model.Add(*MakeEntry(Camera(1, 11, 80)));
  model.Add(*MakeEntry(Camera(2, 12, 8080)));
  std::vector<std::string> seven;
  // Takes the titles from the default column records, so the expected text below follows their
  // order.
  for (const auto& record : DefaultColumnRecords()) {
    if (record.visible)
      seven.push_back(record.title);
  }
  ASSERT_EQ(7u, seven.size());
  // Cells are joined by four spaces, and each row ends in CR LF, the last one too.
  const std::string expected =
      "192.168.0.11    " + MacOf(1) + "    Fixed IP    80    VX-100    S1    1.0.0\r\n" +
      "192.168.0.12    " + MacOf(2) + "    Fixed IP    8080    VX-100    S2    1.0.0\r\n";
  EXPECT_EQ(expected, CDeviceRowModel::CopyText(model.GetRows(), seven));
  // An unknown header text gives an empty cell; one column has no separator.
  EXPECT_EQ("    192.168.0.11\r\n",
            CDeviceRowModel::CopyText({model.GetRows()[0]}, {"?", kAddress}));
  EXPECT_EQ("", CDeviceRowModel::CopyText({}, seven));
}

TEST(CDeviceRowModel, StatusTexts) {
  CDeviceRowModel model;
  EXPECT_EQ("0 entries(Check firewall and network environment)", model.StatusText(1));
  for (int i = 1; i <= 3; ++i)
    model.Add(*MakeEntry(Camera(i, static_cast<std::uint8_t>(i))));
  EXPECT_EQ("3 entries", model.StatusText(1));
  model.SetSelection({0, 2});
  // With argument 1 a selection takes the place of the total; without one, as above, the total is
  // shown. Argument 0 gives the total even while rows are selected.
  EXPECT_EQ("2 entries selected", model.StatusText(1));
  // A camera found while two rows are selected: the total is what the list posts.
  model.Add(*MakeEntry(Camera(4, 4)));
  EXPECT_EQ("4 entries", model.StatusText(0));
  EXPECT_EQ("2 entries selected", model.StatusText(1));
}

}  // namespace
