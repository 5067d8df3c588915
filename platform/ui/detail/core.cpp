// Window registry, the per-thread message context, send and post, and hooks.
#include "platform/ui/detail/core.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "win/constants.h"

namespace win::detail {
namespace {

// Guards the registry and the dead flag of its windows. It is released before a window procedure
// runs, because that procedure will look up windows itself.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<HWND, std::unique_ptr<Core>>& Registry() {
  static std::unordered_map<HWND, std::unique_ptr<Core>> r;
  return r;
}
// Holds windows already taken out of the registry, since calls further up the stack may still be
// using their Core.
std::vector<std::unique_ptr<Core>>& Graveyard() {
  static std::vector<std::unique_ptr<Core>> g;
  return g;
}

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool DeliverQueued(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

// A paint-only wait of this thread: its depth, and the wake events it held back.
thread_local int t_paint_only_depth = 0;
thread_local int t_deferred_wakes = 0;

// Lives in the thread that owns windows; each wake event handles one queued message.
class Waker : public QObject {
 public:
  explicit Waker(MessageQueue* queue) : queue_(queue) {}
  bool event(QEvent* e) override {
    if (e->type() != kWakeEvent)
      return QObject::event(e);
    // The event is used up but its message stays in the queue; the count lets WaitPaintingOnly
    // post the same number of wakes later.
    if (t_paint_only_depth > 0) {
      ++t_deferred_wakes;
      return true;
    }
    queue_->DispatchOne(&DeliverQueued);
    // In a nested event loop, such as one run from inside a window procedure, outer calls may
    // still hold a Core, so the clean-up waits for the outermost loop.
    if (QThread::currentThread()->loopLevel() <= 1)
      CollectGarbage();
    return true;
  }

 private:
  MessageQueue* queue_;
};

struct ThreadContext {
  std::unique_ptr<MessageQueue> queue;
  Waker* waker = nullptr;
};

// Returns false without running anything if the window died after the message was queued.
bool DeliverQueued(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (FindLive(hwnd) == nullptr)
    return false;
  *result = DispatchNow(hwnd, msg, wp, lp);
  return true;
}

// Held by unique_ptr so its address stays put while the list grows; that address serves as the
// hook's handle.
struct Hook {
  int id;
  HOOKPROC proc;
};
std::vector<std::unique_ptr<Hook>>& Hooks() {
  static std::vector<std::unique_ptr<Hook>> h;
  return h;
}

}  // namespace

// Also finds windows marked dead but not yet unregistered. The pointer is used after the lock is
// released and stays valid until CollectGarbage runs on the unregistered window.
Core* Find(HWND hwnd) {
  if (hwnd == nullptr)
    return nullptr;
  std::lock_guard lock(RegistryMutex());
  auto it = Registry().find(hwnd);
  return it == Registry().end() ? nullptr : it->second.get();
}

Core* FindLive(HWND hwnd) {
  Core* c = Find(hwnd);
  return (c != nullptr && !c->dead) ? c : nullptr;
}

// Copies out what a sender on another thread needs, so that it does not touch the Core once the
// lock is gone.
bool QueueOf(HWND hwnd, MessageQueue** queue, std::thread::id* thread) {
  std::lock_guard lock(RegistryMutex());
  auto it = Registry().find(hwnd);
  if (it == Registry().end() || it->second->dead)
    return false;
  *queue = it->second->queue;
  *thread = it->second->thread;
  return true;
}

namespace {
thread_local ThreadContext* t_context = nullptr;
}  // namespace

void ThreadWake() {
  // Called for its side effect: it creates t_context, which the next line dereferences.
  CurrentQueue();
  QCoreApplication::postEvent(t_context->waker, new QEvent(kWakeEvent));
}

MessageQueue& CurrentQueue() {
  // Contexts live as long as the process: senders on other threads may still hold the queue.
  ThreadContext*& ctx = t_context;
  if (ctx == nullptr) {
    ctx = new ThreadContext;
    ThreadContext* c = ctx;
    // The callback looks up the waker when it runs, as the waker is made only after the queue it
    // needs. Posting a Qt event is allowed from any thread, and the event arrives on the thread
    // that created the waker.
    ctx->queue = std::make_unique<MessageQueue>(
        [c] { QCoreApplication::postEvent(c->waker, new QEvent(kWakeEvent)); });
    ctx->waker = new Waker(ctx->queue.get());
  }
  return *ctx->queue;
}

HWND NewHandle(std::unique_ptr<Core> core) {
  // Handles are counted numbers, not addresses: 0x1000, 0x1004 and so on. They are not null and
  // not handed out again, so a stale handle does not reach a newer window.
  static std::atomic<std::uintptr_t> next{0x1000};
  const HWND h = reinterpret_cast<HWND>(next.fetch_add(4));
  core->hwnd = h;
  std::lock_guard lock(RegistryMutex());
  Registry()[h] = std::move(core);
  return h;
}

void Unregister(HWND hwnd) {
  std::unique_ptr<Core> core;
  {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(hwnd);
    if (it == Registry().end())
      return;
    core = std::move(it->second);
    Registry().erase(it);
  }
  // Ownership moves on rather than ending here, because a window may be unregistered from within
  // its own procedure. A second call for the same handle has already returned above.
  Graveyard().push_back(std::move(core));
}

void CollectGarbage() {
  Graveyard().clear();
}

void MarkDead(Core* core) {
  // Under the registry lock: other threads read it when they look up a window's queue.
  std::lock_guard lock(RegistryMutex());
  core->dead = true;
}

bool PaintOnlyWaitActive() {
  return t_paint_only_depth > 0;
}

bool SupportsWindowStacking() {
  static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  return !offscreen;
}

// A snapshot of handles in no particular order. Windows may die while the caller walks it, so each
// handle needs a fresh lookup.
std::vector<HWND> OwnedWindows(HWND owner) {
  std::vector<HWND> out;
  std::lock_guard lock(RegistryMutex());
  for (auto& [h, c] : Registry()) {
    if (!c->dead && c->owner == owner)
      out.push_back(h);
  }
  return out;
}

std::vector<HWND> AllWindows() {
  std::vector<HWND> out;
  std::lock_guard lock(RegistryMutex());
  for (auto& [h, c] : Registry()) {
    if (!c->dead)
      out.push_back(h);
  }
  return out;
}

bool CallMsgFilterHooks(int code, MSG* msg) {
  // A copy: a hook may remove itself while it runs.
  std::vector<HOOKPROC> procs;
  for (auto& h : Hooks()) {
    if (h->id == WH_MSGFILTER)
      procs.push_back(h->proc);
  }
  bool taken = false;
  // The hook is called before taken is tested, so every filter sees the message even after one has
  // claimed it.
  for (HOOKPROC p : procs)
    taken = p(code, 0, reinterpret_cast<LPARAM>(msg)) != 0 || taken;
  return taken;
}

LRESULT DispatchNow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  if (!Hooks().empty()) {
    CWPSTRUCT cwp{lp, wp, msg, hwnd};
    for (auto& h : Hooks()) {
      if (h->id == WH_CALLWNDPROC)
        h->proc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp));
    }
    // A hook may have destroyed the window, so the pointer from before the hooks cannot be relied
    // on.
    c = FindLive(hwnd);
    if (c == nullptr)
      return 0;
  }
  return c->proc(hwnd, msg, wp, lp);
}

}  // namespace win::detail

namespace win::detail {

LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MessageQueue* q = nullptr;
  std::thread::id t;
  if (!QueueOf(hwnd, &q, &t))
    return 0;
  if (t == std::this_thread::get_id())
    return DispatchNow(hwnd, msg, wp, lp);
  LRESULT r = 0;
  q->SendAndWait(hwnd, msg, wp, lp, nullptr, &r);
  return r;
}

bool SendAbandonable(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const SendAbandon& abandon,
                     LRESULT* result) {
  MessageQueue* q = nullptr;
  std::thread::id t;
  if (!QueueOf(hwnd, &q, &t))
    return false;
  if (t == std::this_thread::get_id()) {
    const LRESULT r = DispatchNow(hwnd, msg, wp, lp);
    if (result != nullptr)
      *result = r;
    return true;
  }
  return q->SendAndWait(hwnd, msg, wp, lp, &abandon, result);
}

bool Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MessageQueue* q = nullptr;
  std::thread::id t;
  if (!QueueOf(hwnd, &q, &t))
    return false;
  q->Post(hwnd, msg, wp, lp);
  return true;
}

void PumpThreadQueue() {
  QCoreApplication::sendPostedEvents();
  while (CurrentQueue().DispatchOne([](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
    if (FindLive(h) == nullptr)
      return false;
    *r = DispatchNow(h, m, w, l);
    return true;
  })) {
  }
}

void RunPaintOnlyWait(const std::function<bool()>& done) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  ++t_paint_only_depth;
  while (!done()) {
    // User input stays queued by the window system until the wait is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (done())
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  --t_paint_only_depth;
  QGuiApplication::restoreOverrideCursor();
  if (t_paint_only_depth == 0) {
    CurrentQueue();  // the waker exists
    for (; t_deferred_wakes > 0; --t_deferred_wakes) {
      ThreadWake();
    }
  }
}

HHOOK AddHook(int id_hook, HOOKPROC proc) {
  auto hook = std::make_unique<Hook>(Hook{id_hook, proc});
  HHOOK h = reinterpret_cast<HHOOK>(hook.get());
  Hooks().push_back(std::move(hook));
  return h;
}

bool RemoveHook(HHOOK hook) {
  auto& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    if (reinterpret_cast<HHOOK>(it->get()) == hook) {
      hooks.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace win::detail
