// The built-in procedures' message tables: a bound message reaches its handler with its
// parameters, any other goes to the default (or, tried, gets no answer), numbers far apart
// (WM_, EM_, LVM_) are found alike, and a message bound twice or numbers too far apart are
// refused when the table is built.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/ui/message_map.h"

namespace {

using win::LPARAM;
using win::LRESULT;
using win::ProcMessageMap;
using win::UINT;
using win::WPARAM;

struct Call {
  std::vector<const char*> ran;
  WPARAM wp_seen = 0;
  LPARAM lp_seen = 0;

  LRESULT Default(WPARAM wp, LPARAM lp) { return Took("default", wp, lp, -1); }
  LRESULT OnPaint(WPARAM wp, LPARAM lp) { return Took("paint", wp, lp, 10); }
  LRESULT OnMouse(WPARAM wp, LPARAM lp) { return Took("mouse", wp, lp, 20); }
  LRESULT OnListText(WPARAM wp, LPARAM lp) { return Took("list text", wp, lp, 30); }

 private:
  LRESULT Took(const char* what, WPARAM wp, LPARAM lp, LRESULT answer) {
    ran.push_back(what);
    wp_seen = wp;
    lp_seen = lp;
    return answer;
  }
};

constexpr UINT kListText = 0x1000 + 45;

ProcMessageMap<Call> Map() {
  return ProcMessageMap<Call>::Builder()
      .On(kListText, &Call::OnListText)
      .On({win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN}, &Call::OnMouse)
      .On(win::WM_PAINT, &Call::OnPaint)
      .Build();
}

struct Case {
  UINT msg;
  const char* handler;
  LRESULT answer;
};
constexpr Case kCases[] = {
    {win::WM_PAINT, "paint", 10},
    {win::WM_MOUSEMOVE, "mouse", 20},
    {win::WM_LBUTTONDOWN, "mouse", 20},
    {kListText, "list text", 30},
    {win::WM_LBUTTONUP, "default", -1},
    {kListText + 1, "default", -1},
    {0, "default", -1},
};

TEST(ProcMessageMap, EachMessageReachesItsHandlerOrTheDefault) {
  const auto map = Map();
  for (const Case& c : kCases) {
    Call call;
    EXPECT_EQ(map.Dispatch(call, c.msg, 7, 9), c.answer) << c.msg;
    ASSERT_EQ(call.ran.size(), 1u) << c.msg;
    EXPECT_STREQ(call.ran[0], c.handler) << c.msg;
    EXPECT_EQ(call.wp_seen, 7u) << c.msg;
    EXPECT_EQ(call.lp_seen, 9) << c.msg;
  }
}

// A procedure that asks several tables in turn (the list view's columns, then its geometry)
// gets a bound handler's answer and nothing for any other message: the default does not run.
TEST(ProcMessageMap, TryDispatchAnswersOnlyBoundMessages) {
  const auto map = Map();
  for (const Case& c : kCases) {
    Call call;
    const std::optional<LRESULT> answer = map.TryDispatch(call, c.msg, 7, 9);
    if (std::string_view(c.handler) == "default") {
      EXPECT_FALSE(answer.has_value()) << c.msg;
      EXPECT_TRUE(call.ran.empty()) << c.msg;
      continue;
    }
    EXPECT_EQ(answer, std::optional<LRESULT>(c.answer)) << c.msg;
    ASSERT_EQ(call.ran.size(), 1u) << c.msg;
    EXPECT_STREQ(call.ran[0], c.handler) << c.msg;
    EXPECT_EQ(call.wp_seen, 7u) << c.msg;
    EXPECT_EQ(call.lp_seen, 9) << c.msg;
  }
}

TEST(ProcMessageMap, FindsExactlyTheBoundNumbers) {
  const auto map = Map();
  const std::set<UINT> bound = {win::WM_PAINT, win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, kListText};
  EXPECT_EQ(map.size(), bound.size());
  for (UINT msg = 0; msg < 0x1200; ++msg)
    EXPECT_EQ(map.Find(msg) != nullptr, bound.count(msg) == 1) << msg;
}

TEST(ProcMessageMap, RefusesNumbersTooFarApart) {
  EXPECT_THROW(ProcMessageMap<Call>::Builder()
                   .On(win::WM_PAINT, &Call::OnPaint)
                   .On(win::WM_PAINT + 0x10000, &Call::OnMouse)
                   .Build(),
               std::logic_error);
  EXPECT_EQ(ProcMessageMap<Call>::Builder()
                .On(0, &Call::OnPaint)
                .On(0xFFFF, &Call::OnMouse)
                .Build()
                .Find(0xFFFF),
            &Call::OnMouse);
}

TEST(ProcMessageMap, RefusesAMessageBoundTwice) {
  EXPECT_THROW(ProcMessageMap<Call>::Builder()
                   .On(win::WM_PAINT, &Call::OnPaint)
                   .On({win::WM_MOUSEMOVE, win::WM_PAINT}, &Call::OnMouse)
                   .Build(),
               std::logic_error);
}

}  // namespace
