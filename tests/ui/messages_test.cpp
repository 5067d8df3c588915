// Sent and posted messages across threads, abandonment, destroyed windows, subclassing and
// message maps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;

// Runs a real window on the test thread and checks what its handlers record when messages are
// sent, posted, abandoned, intercepted or routed through a message map. Handlers run on the thread
// that owns the window, so a test with a worker blocked in a send must pump, abandon the send or
// destroy the window before it joins that worker. Results come back through the members of the
// window object, the return value of the send, or a flag set by the worker.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kOrder = WM_USER + 2;

class Probe : public Window {
 public:
  std::thread::id handler_thread;
  std::atomic<int> pings{0};
  // A plain int is enough: the window thread writes it during the send, and the sender reads it
  // only after that send has returned.
  int payload_seen = 0;
  std::vector<WPARAM> order;
  std::vector<UINT> commands;
  std::vector<UINT> notifications;

  bool Make() { return CreateEx(0, nullptr, "probe", WS_POPUP, RECT{0, 0, 100, 60}, nullptr, 0); }

 protected:
  const MessageMap* GetMessageMap() const override {
    // Built once on the first call and shared by all instances; it is chained to the base class
    // map passed in.
    static const MessageMap map = MessageMapOf<Probe>(Window::GetMessageMap())
                                      .On(kPing, &Probe::OnPing)
                                      .On(kOrder, &Probe::OnOrder)
                                      .OnCommand(100, &Probe::OnHundred)
                                      .OnCommandRange(200, 205, &Probe::OnRange)
                                      .OnNotify(NM_CLICK, 7, &Probe::OnClickFrom7)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnPing(WPARAM, LPARAM lp) {
    handler_thread = std::this_thread::get_id();
    // Zero means a ping without payload. Otherwise lp points to a local of the sender, which stays
    // alive only while the sender is blocked in its send.
    if (lp != 0)
      payload_seen = *reinterpret_cast<int*>(lp);
    ++pings;
    // Nonzero, so a handled ping differs from the 0 that a send to a destroyed window returns.
    return 42;
  }
  LRESULT OnOrder(WPARAM wp, LPARAM) {
    order.push_back(wp);
    return 0;
  }
  void OnHundred() { commands.push_back(100); }
  void OnRange(UINT id) { commands.push_back(id); }
  void OnClickFrom7(NMHDR* nm, LRESULT* result) {
    notifications.push_back(nm->code);
    *result = 5;
  }
};

// Pumps the UI thread until done() or about 5 seconds passed.
template <class F>
bool PumpUntil(F done) {
  for (int i = 0; i < 1000 && !done(); ++i)
    ProcessEvents(5);
  // Asks once more after the last pass, so done() must be repeatable and must stay true once it
  // has been true.
  return done();
}

TEST(Messages, SendFromWorkerRunsOnWindowThreadBeforeSenderContinues) {
  Probe probe;
  ASSERT_TRUE(probe.Make());
  std::atomic<bool> finished{false};
  LRESULT result = 0;
  int seen_by_sender = -1;
  std::thread worker([&] {
    int payload = 1234;
    result = SendMessage(probe.m_hWnd, kPing, 0, reinterpret_cast<LPARAM>(&payload));
    // The handler ran completely before the send returned.
    seen_by_sender = probe.payload_seen;
    finished = true;
  });
  // Pumping has to come before the join: the worker sets the flag only after its send returns, and
  // that needs this thread to run the handler.
  ASSERT_TRUE(PumpUntil([&] { return finished.load(); }));
  worker.join();
  EXPECT_EQ(42, result);
  EXPECT_EQ(1234, seen_by_sender);
  EXPECT_EQ(std::this_thread::get_id(), probe.handler_thread);
}

TEST(Messages, AbandonedSendReturnsWhileWindowThreadJoinsTheSender) {
  Probe probe;
  ASSERT_TRUE(probe.Make());
  SendAbandon abandon;
  std::atomic<bool> sending{false};
  // Starts as true, so the false expected below can only have been written by the call.
  bool delivered = true;
  std::thread worker([&] {
    sending = true;
    int payload = 1;
    delivered =
        SendMessageAbandonable(probe.m_hWnd, kPing, 0, reinterpret_cast<LPARAM>(&payload), abandon);
  });
  while (!sending)
    std::this_thread::yield();
  // The flag only says that the worker is about to send; the pause gives it time to be waiting
  // inside the call.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The window's thread does not pump: it gives up the worker's send and joins it, as the
  // search does when it stops.
  abandon.Abandon();
  worker.join();
  EXPECT_FALSE(delivered);
  // Pumps after the join so that a message left behind in the queue would run now and raise the
  // count.
  ProcessEvents(20);
  EXPECT_EQ(0, probe.pings.load()) << "an abandoned message must not be handled later";
  // Further sends through the abandoned token fail at once.
  std::thread again(
      [&] { delivered = SendMessageAbandonable(probe.m_hWnd, kPing, 0, 0, abandon); });
  again.join();
  EXPECT_FALSE(delivered);
}

TEST(Messages, PostedMessagesKeepTheirOrderAndSentOnesGoFirst) {
  Probe probe;
  ASSERT_TRUE(probe.Make());
  for (WPARAM i = 0; i < 50; ++i)
    ASSERT_TRUE(PostMessage(probe.m_hWnd, kOrder, i, 0));
  std::thread worker([&] {
    for (WPARAM i = 50; i < 100; ++i)
      PostMessage(probe.m_hWnd, kOrder, i, 0);
  });
  // Nothing is pumped until the worker has posted everything, so 0 to 49 from this thread are
  // queued ahead of 50 to 99 and each value equals its index.
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return probe.order.size() == 100; }));
  for (std::size_t i = 0; i < probe.order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i, probe.order[i]);
  }

  // A send from another thread overtakes messages posted before it.
  probe.order.clear();
  PostMessage(probe.m_hWnd, kOrder, 1, 0);
  std::atomic<bool> done{false};
  std::thread sender([&] {
    SendMessage(probe.m_hWnd, kOrder, 0, 0);
    done = true;
  });
  // Waits without pumping until both the post and the send are pending. Pumping earlier could
  // handle the posted 1 before the sent 0 arrives, and the order would prove nothing.
  while (PendingMessageCount() < 2)
    std::this_thread::yield();
  ASSERT_TRUE(PumpUntil([&] { return done.load() && probe.order.size() == 2; }));
  sender.join();
  EXPECT_EQ((std::vector<WPARAM>{0, 1}), probe.order);
}

TEST(Messages, SendToDestroyedWindowFailsCleanly) {
  Probe probe;
  ASSERT_TRUE(probe.Make());
  // Copied because the object's own handle is null after the destruction, while the later calls
  // need the old value.
  const HWND h = probe.m_hWnd;
  // A worker already waiting in a send when the window goes away gets its answer.
  std::atomic<bool> sending{false};
  bool delivered = true;
  // This token is not abandoned anywhere in the test, so a failed send comes from the window's
  // destruction.
  SendAbandon never;
  std::thread worker([&] {
    sending = true;
    delivered = SendMessageAbandonable(h, kPing, 0, 0, never);
  });
  while (!sending)
    std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_TRUE(DestroyWindow(h));
  worker.join();
  EXPECT_FALSE(delivered);
  EXPECT_EQ(nullptr, probe.m_hWnd);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(0, SendMessage(h, kPing, 0, 0));
  EXPECT_FALSE(PostMessage(h, kPing, 0, 0));
  std::thread late([&] { delivered = SendMessageAbandonable(h, kPing, 0, 0, never); });
  late.join();
  EXPECT_FALSE(delivered);
  EXPECT_EQ(0, probe.pings.load());
}

// File-level state because a window procedure is a plain function pointer and cannot capture; the
// test must store the replaced procedure here before any message reaches Intercept.
WNDPROC g_old = nullptr;
std::vector<UINT> g_seen_first;
LRESULT Intercept(HWND h, UINT m, WPARAM w, LPARAM l) {
  g_seen_first.push_back(m);
  if (m == kOrder && w == 99)
    return 99;  // swallowed: the object never sees it
  return CallWindowProc(g_old, h, m, w, l);
}

TEST(Messages, ReplacedProcedureSeesMessagesFirstAndCanPassThemOn) {
  Probe probe;
  ASSERT_TRUE(probe.Make());
  g_seen_first.clear();
  g_old = SetWindowProc(probe.m_hWnd, &Intercept);
  ASSERT_NE(nullptr, g_old);
  EXPECT_EQ(42, SendMessage(probe.m_hWnd, kPing, 0, 0));  // passed on: the object answered
  EXPECT_EQ(99, SendMessage(probe.m_hWnd, kOrder, 99, 0));
  EXPECT_EQ(1, probe.pings.load());
  EXPECT_TRUE(probe.order.empty());
  EXPECT_EQ((std::vector<UINT>{kPing, kOrder}), g_seen_first);
  // Putting the old procedure back restores the object's handling.
  EXPECT_EQ(&Intercept, SetWindowProc(probe.m_hWnd, g_old));
  // The same value 99 that was swallowed above now reaches the object.
  SendMessage(probe.m_hWnd, kOrder, 99, 0);
  EXPECT_EQ((std::vector<WPARAM>{99}), probe.order);
}

TEST(Messages, MessageMapRoutesCommandsRangesAndNotifications) {
  Probe probe;
  ASSERT_TRUE(probe.Make());
  SendMessage(probe.m_hWnd, WM_COMMAND, MAKEWPARAM(100, 0), 0);
  SendMessage(probe.m_hWnd, WM_COMMAND, MAKEWPARAM(203, 0), 0);
  SendMessage(probe.m_hWnd, WM_COMMAND, MAKEWPARAM(206, 0), 0);  // outside the range
  EXPECT_EQ((std::vector<UINT>{100, 203}), probe.commands);
  NMHDR nm{nullptr, 7, NM_CLICK};
  // The 5 is what the handler stored through its result pointer; control 8 below matches no entry
  // and yields 0.
  EXPECT_EQ(5, SendMessage(probe.m_hWnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&nm)));
  NMHDR other{nullptr, 8, NM_CLICK};
  EXPECT_EQ(0, SendMessage(probe.m_hWnd, WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&other)));
  EXPECT_EQ(1u, probe.notifications.size());
}

// A control that takes its own click notification (reflection) and lets the parent see it too.
class ReflectingButton : public Window {
 public:
  int reflected = 0;
  bool pass_to_parent = false;

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<ReflectingButton>(Window::GetMessageMap())
                                      .OnReflectCommand(BN_CLICKED, &ReflectingButton::OnClicked)
                                      .Build();
    return &map;
  }

 private:
  bool OnClicked() {
    ++reflected;
    // True ends the handling here, false lets the parent have the command as well: with the flag
    // unset the parent's list stays empty, with it set the parent records 100.
    return !pass_to_parent;
  }
};

TEST(Messages, ReflectedNotificationReachesTheControlFirst) {
  Probe parent;
  ASSERT_TRUE(parent.Make());
  // The id 100 matches the command entry in the parent's map, so a click that is passed on leaves
  // a visible trace there.
  HWND button = CreateWindowEx(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 40,
                               20, parent.m_hWnd, 100);
  ASSERT_NE(nullptr, button);
  ReflectingButton object;
  ASSERT_TRUE(object.SubclassWindow(button));
  SendMessage(button, BM_CLICK, 0, 0);
  EXPECT_EQ(1, object.reflected);
  EXPECT_TRUE(parent.commands.empty());
  object.pass_to_parent = true;
  SendMessage(button, BM_CLICK, 0, 0);
  EXPECT_EQ(2, object.reflected);
  EXPECT_EQ((std::vector<UINT>{100}), parent.commands);
}

}  // namespace
