/*
 * Checks the text form of a module id in both directions and the ordering of ids. A table drives
 * the parser through accepted and rejected spellings, and the remaining tests hand four-word ids
 * to the formatter and to the less-than operator.
 */
#include "discovery/module_id.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct id_case {
  std::string text;
  bool ok;
  unsi::module_id id;
};

TEST(ModuleIdParse, Table) {
  const std::vector<id_case> cases = {
      {"A8BFEB35-44190CF2-58F3A23D-BC45E981",
       true,
       {{0xA8BFEB35u, 0x44190CF2u, 0x58F3A23Du, 0xBC45E981u}}},
      {"a8bfeb35-44190cf2-58f3a23d-bc45e981",
       true,
       {{0xA8BFEB35u, 0x44190CF2u, 0x58F3A23Du, 0xBC45E981u}}},
      // Adjacent separators count as one.
      {"1--2-3-4", true, {{1, 2, 3, 4}}},
      {"A8BFEB35-44190CF2-58F3A23D", false, {}},
      {"1-2-3-4-5", false, {}},
      {"1-2-3-4x", false, {}},
      {"1-2-3-100000000", false, {}},
      {"", false, {}},
      {"1-2-3-", false, {}},
  };
  for (const id_case& c : cases) {
    SCOPED_TRACE(c.text);
    unsi::module_id id;
    ASSERT_EQ(c.ok, unsi::parse_module_id(c.text, id));
    // A rejected row says nothing about what the parser leaves in id.
    if (c.ok) {
      EXPECT_EQ(c.id, id);
    }
  }
}

TEST(ModuleId, TextRoundTrip) {
  unsi::module_id id;
  ASSERT_TRUE(unsi::parse_module_id("A8BFEB35-44190CF2-58F3A23D-BC45E981", id));
  EXPECT_EQ("A8BFEB35-44190CF2-58F3A23D-BC45E981", unsi::to_text(id));
  // Each word is padded to eight upper-case hex digits, so 10 becomes 0000000A.
  EXPECT_EQ("00000001-00000000-0000000A-FFFFFFFF",
            unsi::to_text(unsi::module_id{{1, 0, 10, 0xFFFFFFFFu}}));
}

TEST(ModuleId, OrderComparesWordsInTurnAsUnsigned) {
  // The first word decides: 1 is below 2 although low's second word is the largest possible.
  const unsi::module_id low{{1, 0xFFFFFFFFu, 0, 0}};
  const unsi::module_id high{{2, 0, 0, 0}};
  EXPECT_LT(low, high);
  // 0x80000000 must not count as negative.
  EXPECT_LT((unsi::module_id{{0, 0, 0, 1}}), (unsi::module_id{{0, 0, 0, 0x80000000u}}));
  EXPECT_FALSE(high < high);
}

}  // namespace
