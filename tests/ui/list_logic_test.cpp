// Pure logic of the list view and header: hit codes, drop positions, rows, needed scroll bars,
// and what clicks and keys do to item states. No screen.
#include <gtest/gtest.h>

#include "platform/ui/commctrl.h"
#include "platform/ui/header_logic.h"
#include "platform/ui/list_view_logic.h"
#include "platform/ui/scroll_bar_logic.h"
#include "platform/ui/text_layout.h"

namespace {

using namespace win;

HeaderModel ThreeItems(int w0 = 100, int w1 = 50, int w2 = 80) {
  HeaderModel m;
  m.Insert(0, HeaderItemData{"a", w0});
  m.Insert(1, HeaderItemData{"b", w1});
  m.Insert(2, HeaderItemData{"c", w2});
  return m;
}

TEST(HeaderModel, HitCodesAroundItemsDividersAndOutside) {
  const HeaderModel m = ThreeItems();
  const SIZE client{300, 20};
  struct Case {
    POINT pt;
    UINT flags;
    int item;
  } cases[] = {
      {{10, 5}, HHT_ONHEADER, 0},   {{96, 5}, HHT_ONDIVIDER, 0},
      {{103, 5}, HHT_ONDIVIDER, 0}, {{104, 5}, HHT_ONHEADER, 1},
      {{150, 5}, HHT_ONDIVIDER, 1}, {{228, 5}, HHT_ONDIVIDER, 2},
      {{240, 5}, HHT_NOWHERE, -1},  {{50, 25}, HHT_BELOW, -1},
      {{50, -1}, HHT_ABOVE, -1},    {{-1, 5}, HHT_TOLEFT, -1},
      {{300, 5}, HHT_TORIGHT, -1},  {{310, 30}, HHT_TORIGHT | HHT_BELOW, -1},
  };
  for (const Case& c : cases) {
    const HeaderHit hit = m.HitTest(c.pt, client);
    EXPECT_EQ(c.flags, hit.flags) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(c.item, hit.item) << c.pt.x << "," << c.pt.y;
  }
}

TEST(HeaderModel, ZeroWidthItemIsOpenRightOfItsDivider) {
  const HeaderModel m = ThreeItems(100, 0, 80);
  EXPECT_EQ(HHT_ONDIVIDER, m.HitTest(POINT{98, 5}, SIZE{300, 20}).flags);
  const HeaderHit open = m.HitTest(POINT{101, 5}, SIZE{300, 20});
  EXPECT_EQ(HHT_ONDIVOPEN, open.flags);
  EXPECT_EQ(1, open.item);
}

TEST(HeaderModel, OrderFollowsInsertDeleteAndDrops) {
  HeaderModel m = ThreeItems();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), m.Order());
  // Dropped past the middle of the last item: last place; before the middle of the first: first.
  EXPECT_EQ(2, m.DropOrder(0, 200));
  EXPECT_EQ(1, m.DropOrder(0, 180));
  EXPECT_EQ(2, m.DropOrder(0, 1000));
  EXPECT_EQ(0, m.DropOrder(2, 10));
  EXPECT_EQ(0, m.DropOrder(2, -50));
  m.MoveToOrder(0, 2);
  EXPECT_EQ((std::vector<int>{1, 2, 0}), m.Order());
  EXPECT_EQ(130, m.ItemRect(0, 20).left);
  EXPECT_EQ(0, m.ItemRect(1, 20).left);
  m.Insert(1, HeaderItemData{"x", 10});  // at display position 1
  EXPECT_EQ((std::vector<int>{2, 1, 3, 0}), m.Order());
  m.Delete(2);  // the old item 1
  EXPECT_EQ((std::vector<int>{1, 2, 0}), m.Order());
  EXPECT_EQ("x", m.Item(1)->text);
  EXPECT_FALSE(m.SetOrder({0, 0, 1}));
  EXPECT_FALSE(m.SetOrder({0, 1}));
  EXPECT_TRUE(m.SetOrder({2, 0, 1}));
  EXPECT_EQ(0, m.IndexAt(1));
}

TEST(ListRows, PageItemsAndVisibleBand) {
  const ListRows rows{24, 21, 10, 100};
  EXPECT_EQ(12, rows.PerPage(24 + 21 * 12 + 20));
  EXPECT_EQ(-1, rows.ItemAt(23));
  EXPECT_EQ(10, rows.ItemAt(24));
  EXPECT_EQ(11, rows.ItemAt(24 + 21));
  int first = 0;
  int end = 0;
  rows.Visible(0, 24 + 21 * 3 + 1, &first, &end);
  EXPECT_EQ(10, first);
  EXPECT_EQ(14, end);  // the fourth row shows one pixel
  EXPECT_EQ(88, rows.MaxTop(24 + 21 * 12));
}

TEST(NeededBars, EachBarCanCallForTheOther) {
  const ListRows rows{20, 20, 0, 10};  // 10 rows need 200 pixels under the header
  EXPECT_FALSE(NeededBars(SIZE{300, 220}, 300, rows, 17, 17).vert);
  // Columns 290 wide fit 300, but not once the rows need the vertical bar.
  const ScrollNeed both = NeededBars(SIZE{300, 210}, 290, rows, 17, 17);
  EXPECT_TRUE(both.vert);
  EXPECT_TRUE(both.horz);
  // Wide columns alone: the horizontal bar takes the room of the last row.
  const ScrollNeed h = NeededBars(SIZE{300, 220}, 400, rows, 17, 17);
  EXPECT_TRUE(h.horz);
  EXPECT_TRUE(h.vert);
}

std::vector<int> Sel(const ListSelection& s) {
  std::vector<int> out;
  for (int i = s.Next(-1, LVNI_SELECTED); i >= 0; i = s.Next(i, LVNI_SELECTED))
    out.push_back(i);
  return out;
}

TEST(ListSelection, ClicksKeysAndStates) {
  ListSelection s;
  s.SetCount(20);
  s.Click(3, false, false);
  s.Click(6, true, false);
  EXPECT_EQ((std::vector<int>{3, 6}), Sel(s));
  s.Click(9, false, true);  // from the anchor 6
  EXPECT_EQ((std::vector<int>{6, 7, 8, 9}), Sel(s));
  EXPECT_EQ(9, s.Focus());
  s.Click(2, true, true);  // Ctrl+Shift adds the range 6..2
  EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}), Sel(s));
  EXPECT_EQ(8, s.SelectedCount());
  s.RightClick(4);  // inside the selection: kept
  EXPECT_EQ(8, s.SelectedCount());
  s.RightClick(15);
  EXPECT_EQ(std::vector<int>{15}, Sel(s));
  s.MoveTo(17, false, true);
  EXPECT_EQ((std::vector<int>{15, 16, 17}), Sel(s));
  s.MoveTo(12, true, false);  // Ctrl moves only the focus
  EXPECT_EQ((std::vector<int>{15, 16, 17}), Sel(s));
  EXPECT_EQ(LVIS_FOCUSED, s.State(12));
  s.Click(-1, false, false);
  EXPECT_TRUE(Sel(s).empty());
  // Shrinking the count drops states beyond it.
  s.Set(18, LVIS_SELECTED, LVIS_SELECTED);
  s.SetCount(10);
  EXPECT_EQ(0, s.SelectedCount());
}

TEST(ListSelection, ChangesReportOldAndNewStates) {
  ListSelection s;
  s.SetCount(5);
  auto ch = s.Click(2, false, false);
  ASSERT_EQ(1u, ch.size());
  EXPECT_EQ(2, ch[0].item);
  EXPECT_EQ(0u, ch[0].old_state);
  EXPECT_EQ(LVIS_SELECTED | LVIS_FOCUSED, ch[0].new_state);
  ch = s.Click(4, false, false);
  ASSERT_EQ(2u, ch.size());  // 2 loses selection and focus, 4 gains both
  EXPECT_EQ(LVIS_SELECTED | LVIS_FOCUSED, ch[0].old_state);
  EXPECT_EQ(0u, ch[0].new_state);
  ch = s.Set(-1, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(1u, ch.size());
  EXPECT_EQ(-1, ch[0].item);
  EXPECT_EQ(5, s.SelectedCount());
  ch = s.Set(1, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(2u, ch.size());
  EXPECT_EQ(1, s.Focus());
}

TEST(ScrollBarLogic, ThumbPartsAndPositions) {
  SCROLLINFO si;
  si.nMin = 0;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 0;
  const BarLayout top = LayoutBar(234, si);  // track 200
  EXPECT_TRUE(top.enabled);
  EXPECT_EQ(20, top.thumb);
  EXPECT_EQ(0, top.offset);
  EXPECT_EQ(BarPart::kFirstArrow, PartAt(top, 5));
  EXPECT_EQ(BarPart::kThumb, PartAt(top, 20));
  EXPECT_EQ(BarPart::kTrackAfter, PartAt(top, 60));
  EXPECT_EQ(BarPart::kSecondArrow, PartAt(top, 230));
  si.nPos = 90;
  const BarLayout end = LayoutBar(234, si);
  EXPECT_EQ(180, end.offset);
  EXPECT_EQ(BarPart::kTrackBefore, PartAt(end, 60));
  EXPECT_EQ(90, PositionFromThumb(end, si, 180));
  EXPECT_EQ(45, PositionFromThumb(end, si, 90));
  EXPECT_EQ(0, PositionFromThumb(end, si, -40));
  si.nPage = 100;
  EXPECT_FALSE(LayoutBar(234, si).enabled);
}

}  // namespace

namespace {

// Widths of uneven characters: 'W' 12, 'i' 3, '.' 2, others 7.
int Uneven(std::string_view s) {
  int w = 0;
  for (char c : s)
    w += c == 'W' ? 12 : c == 'i' ? 3 : c == '.' ? 2 : 7;
  return w;
}

// The longest prefix with dots that fits, by trying every length.
std::string Slow(std::string_view text, int width) {
  for (std::size_t n = text.size(); n > 0; --n) {
    std::string s(text.substr(0, n));
    s += "...";
    if (Uneven(s) <= width)
      return s;
  }
  return "...";
}

TEST(ElideEnd, EstimateAndHalvingFindTheLongestFittingPrefix) {
  const std::string texts[] = {"WWWWiiiiWWWWiiii", "iiiiiiiiWWWWWWWW", "Device address(IPv4)", "Wi",
                               "abcdefghijklmnopqrstuvwxyz0123456789"};
  for (const std::string& t : texts) {
    for (int width = 0; width < Uneven(t); width += 3) {
      const std::string want = Slow(t, width);
      EXPECT_EQ(want, win::ElideEnd(t, width, Uneven, Uneven(t))) << t << " " << width;
      EXPECT_EQ(want, win::ElideEnd(t, width, Uneven)) << t << " " << width;
    }
  }
}

// A cheap estimate only moves where the search starts: one that is off either way, or has
// no answer for some texts, still gives the longest prefix that really fits, and a right
// one settles a cut text in two measurements.
TEST(ElideEnd, AnEstimateMovesTheStartNotTheAnswer) {
  const std::string texts[] = {"WWWWiiiiWWWWiiii", "iiiiiiiiWWWWWWWW", "Device address(IPv4)", "Wi",
                               "abcdefghijklmnopqrstuvwxyz0123456789"};
  const std::pair<const char*, win::MeasureText> estimates[] = {
      {"exact", Uneven},
      {"a third wider", [](std::string_view s) { return Uneven(s) * 4 / 3; }},
      {"a third narrower", [](std::string_view s) { return Uneven(s) * 2 / 3; }},
      {"every letter 7", [](std::string_view s) { return static_cast<int>(s.size()) * 7; }},
      {"none for long texts", [](std::string_view s) { return s.size() > 8 ? -1 : Uneven(s); }},
  };
  for (const auto& [name, estimate] : estimates) {
    for (const std::string& t : texts) {
      for (int width = 0; width < Uneven(t); width += 2) {
        EXPECT_EQ(Slow(t, width), win::ElideEnd(t, width, Uneven, Uneven(t), estimate))
            << name << ": " << t << " " << width;
      }
    }
  }
  int measured = 0;
  const auto counting = [&](std::string_view s) {
    ++measured;
    return Uneven(s);
  };
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
  EXPECT_EQ("abcdefghijklmn...", win::ElideEnd(text, 104, counting, Uneven(text), Uneven));
  EXPECT_EQ(2, measured);
}

}  // namespace
