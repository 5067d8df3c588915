// Owner-data list view of 10,000 rows by 8 columns: time to paint one full page (the first
// time and again), time to scroll one page down (the request and the painting of rows never
// painted before), and the LVN_GETDISPINFO requests per painted page against the cells in
// view, at the top, the middle and the end of the list; with texts that fit their columns,
// with custom-draw colours, and with texts cut by an ellipsis. Runs offscreen; prints a table.
// Usage: lorvane_bench_list_view [rounds]
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/window.h"

namespace {

using namespace win;

constexpr int kRows = 10000;
constexpr int kColumns = 8;

class Host : public Window {
 public:
  long requests = 0;
  bool colours = false;
  bool long_texts = false;

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map =
        MessageMapOf<Host>(Window::GetMessageMap()).On(WM_NOTIFY, &Host::OnNotify).Build();
    return &map;
  }

 private:
  LRESULT OnNotify(WPARAM, LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code == LVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
      ++requests;
      // Texts like the device list's: address, MAC, DHCP/fixed, port, model, serial,
      // version, adapter address; long ones are cut with an ellipsis.
      const int i = di->item.iItem;
      const auto n = static_cast<std::size_t>(di->item.cchTextMax);
      char* out = di->item.pszText;
      if (long_texts) {
        std::snprintf(out, n, "Camera %d on the second floor, column %d", i, di->item.iSubItem);
        return 0;
      }
      switch (di->item.iSubItem) {
        case 0:
          std::snprintf(out, n, "192.168.%d.%d", i / 256, i % 256);
          break;
        case 1:
          std::snprintf(out, n, "00-80-f0-%02x-%02x-%02x", i / 65536, (i / 256) % 256, i % 256);
          break;
        case 2:
          std::snprintf(out, n, "%s", i % 3 == 0 ? "DHCP" : "Fixed IP");
          break;
        case 3:
          std::snprintf(out, n, "%d", i % 5 == 0 ? 8080 : 80);
          break;
        case 4:
          std::snprintf(out, n, "WV-S%04d", 1000 + i % 700);
          break;
        case 5:
          std::snprintf(out, n, "SN%06d", i * 7);
          break;
        case 6:
          std::snprintf(out, n, "%d.%02d", 1 + i % 3, i % 100);
          break;
        default:
          std::snprintf(out, n, "10.0.%d.1", i % 4);
          break;
      }
      return 0;
    }
    if (hdr->code == NM_CUSTOMDRAW && colours) {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lp);
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        cd->clrText = RGB(236, 236, 236);
        cd->clrTextBk = cd->nmcd.dwItemSpec % 2 ? RGB(59, 59, 59) : RGB(48, 48, 48);
        return CDRF_NOTIFYPOSTPAINT;
      }
    }
    return 0;
  }
};

// CPU time of this thread in milliseconds: the machine is shared, so wall time would count
// other programs' turns.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

class Stopwatch {
 public:
  void start() { begin_ = CpuMs(); }
  double ms() const { return CpuMs() - begin_; }

 private:
  double begin_ = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Paints everything the list has invalid, now.
void PaintNow(HWND list) {
  SendMessage(list, WM_PAINT, 0, 0);
}

struct Figures {
  double first_ms;
  double paint_ms;
  double scroll_ms;
  long requests;
  int visible_rows;
  int visible_columns;
};

Figures Measure(Host& host, HWND list, int top, int rounds) {
  Figures f{};
  SendMessage(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
  PaintNow(list);
  // Cells in view: the whole rows of a page, the partly shown one below, every column.
  const int first = ListView_GetTopIndex(list);
  f.visible_rows = ListView_GetCountPerPage(list);
  RECT client{};
  GetClientRect(list, &client);
  RECT next{};
  if (ListView_GetItemRect(list, first + f.visible_rows, &next, LVIR_BOUNDS) &&
      next.top < client.bottom) {
    ++f.visible_rows;
  }
  for (int c = 0; c < kColumns; ++c) {
    RECT cell{};
    ListView_GetSubItemRect(list, first, c, LVIR_LABEL, &cell);
    if (cell.left < client.right && cell.right > cell.left)
      ++f.visible_columns;
  }
  std::vector<double> paint;
  std::vector<double> scroll;
  Stopwatch t;
  // The first painting of the page (its texts never measured before) ...
  InvalidateRect(list, nullptr, true);
  t.start();
  PaintNow(list);
  f.first_ms = t.ms();
  // ... and the page painted again.
  for (int i = 0; i < rounds; ++i) {
    InvalidateRect(list, nullptr, true);
    host.requests = 0;
    t.start();
    PaintNow(list);
    paint.push_back(t.ms());
    f.requests = host.requests;
  }
  for (int i = 0; i < rounds; ++i) {
    // A page further each time (rows not painted before), back up near the end.
    const bool up = ListView_GetTopIndex(list) + 2 * f.visible_rows >= kRows;
    t.start();
    SendMessage(list, WM_VSCROLL, MAKEWPARAM(up ? SB_TOP : SB_PAGEDOWN, 0), 0);
    PaintNow(list);
    scroll.push_back(t.ms());
  }
  f.paint_ms = Median(paint);
  f.scroll_ms = Median(scroll);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

  Host host;
  if (!host.CreateEx(0, nullptr, "bench", WS_POPUP, RECT{0, 0, 820, 640}, nullptr, 0))
    return 1;
  host.ShowWindow(SW_SHOW);
  const HWND list = CreateWindowEx(
      0, WC_LISTVIEW, "",
      WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 10, 10,
      800, 600, host.m_hWnd, 201);
  if (list == nullptr)
    return 1;
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  // The device list's default column widths.
  const int widths[kColumns] = {142, 112, 124, 90, 78, 66, 90, 110};
  for (int c = 0; c < kColumns; ++c) {
    std::string title = "Column " + std::to_string(c);
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.cx = widths[c];
    col.pszText = title.data();
    ListView_InsertColumn(list, c, &col);
  }
  ListView_SetItemCount(list, kRows);
  ListView_SetItemState(list, 5000, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

  std::printf("list view: %d rows x %d columns, 800 x 600 pixels; thread CPU time, median of %d\n",
              kRows, kColumns, rounds);
  std::printf("%-20s %-9s %10s %10s %14s %10s %10s\n", "texts, custom draw", "position", "first ms",
              "again ms", "page down ms", "requests", "visible");
  struct Scenario {
    const char* name;
    bool colours;
    bool long_texts;
  };
  for (const Scenario sc :
       {Scenario{"fit, none", false, false}, Scenario{"fit, colours", true, false},
        Scenario{"cut, none", false, true}}) {
    host.colours = sc.colours;
    host.long_texts = sc.long_texts;
    for (const int top : {0, kRows / 2, kRows - 1}) {
      const Figures f = Measure(host, list, top, rounds);
      // The cells in view: every row that shows, every column that shows.
      const long visible = static_cast<long>(f.visible_rows) * f.visible_columns;
      std::printf("%-20s %-9d %10.3f %10.3f %14.3f %10ld %10ld\n", sc.name, top, f.first_ms,
                  f.paint_ms, f.scroll_ms, f.requests, visible);
    }
  }
  DestroyWindow(list);
  return 0;
}
