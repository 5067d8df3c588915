#include "tests/support/window/settings_form_support.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/ui/detail/qt_bridge.h"
#include "settings/windows/settings_window_messages.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/app_message_box.h"
#include "ui/color_radio_button.h"

namespace lorvane::test {

using namespace win;

namespace {

FormHost* g_host = nullptr;

unsi_address Ipv4(const std::string& text) {
  unsi_address a{};
  a.family = UNSI_FAMILY_IPV4;
  unsigned p[4] = {0, 0, 0, 0};
  if (std::sscanf(text.c_str(), "%u.%u.%u.%u", &p[0], &p[1], &p[2], &p[3]) == 4) {
    for (int i = 0; i < 4; ++i)
      a.bytes[i] = static_cast<std::uint8_t>(p[i]);
  }
  return a;
}

template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

char Flag(bool on, char yes, char no) {
  return on ? yes : no;
}

}  // namespace

std::shared_ptr<CDeviceEntry> MakeFormEntry(const FormCamera& spec) {
  unsi_device d{};
  unsigned m[6] = {};
  std::sscanf(spec.mac.c_str(), "%02x-%02x-%02x-%02x-%02x-%02x", &m[0], &m[1], &m[2], &m[3], &m[4],
              &m[5]);
  for (int i = 0; i < 6; ++i)
    d.mac[i] = static_cast<std::uint8_t>(m[i]);
  d.address = Ipv4(spec.ip);
  d.subnet_mask = Ipv4(spec.mask);
  d.gateway = Ipv4(spec.gateway);
  d.dhcp = spec.dhcp ? 1 : 0;
  d.dns_auto = spec.dns_auto ? 1 : 0;
  Put(d.dns[0], spec.dns1);
  Put(d.dns[1], spec.dns2);
  d.http_port = static_cast<std::uint16_t>(spec.port);
  Put(d.model, "LV-100");
  return std::make_shared<CDeviceEntry>(d);
}

FormHost::FormHost() {
  g_host = this;
  EXPECT_TRUE(OpenPopup(host_, 360, 760));
  host_next_ = SetWindowProc(host_.m_hWnd, &FormHost::HostProc);
  EXPECT_TRUE(settings_.Create(host_.m_hWnd));
  settings_.MoveWindow(0, 0, 320, 700);
  // No echo and no datagram leaves this process unless a lab test asks for it.
  settings_.GetOperation().SetPingProbe([probes = ping_probes_](const std::string&) {
    ++*probes;
    return true;
  });
  SetAnswer(0);
  box_ = std::make_unique<CMsgDlg>(host_.m_hWnd);
  lorvane::ui::SetAppMessageBox(box_.get());
  ProcessEvents(20);
}

FormHost::~FormHost() {
  lorvane::ui::SetAppMessageBox(nullptr);
  settings_.DestroyWindow();
  host_.DestroyWindow();
  g_host = nullptr;
}

void FormHost::SetAnswer(int status, int delay_ms) {
  settings_.GetOperation().SetSetNetworkFunction(
      [requests = requests_, status, delay_ms](const unsi_address*, const unsi_network_setting* s) {
        requests->push_back(*s);
        if (delay_ms > 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        return status;
      });
}

LRESULT FormHost::HostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_host != nullptr)
    g_host->host_messages_.push_back(msg);
  if (msg == WM_CLEAR_SELECTION && g_host != nullptr && wp == 0 && lp == 0)
    ++g_host->clear_selections_;
  return CallWindowProc(g_host != nullptr ? g_host->host_next_ : nullptr, h, msg, wp, lp);
}

void FormHost::Select(const FormCamera& spec, int refresh_kind) {
  settings_.GetController().OnDeviceSelected(MakeFormEntry(spec), refresh_kind);
  ProcessEvents(5);
}

void FormHost::ClearCamera() {
  win::SendMessage(form().m_hWnd, WM_SHOW_DEVICE_SETTINGS, 0, 0);
  ProcessEvents(5);
}

void FormHost::Click(int id) {
  QTest::mouseClick(WidgetOf(item(id)), Qt::LeftButton, {}, QPoint(6, 6));
  ProcessEvents(5);
}

void FormHost::Type(int id, const std::string& text) {
  win::SetFocus(item(id));
  QWidget* editor = WidgetOf(item(id))->focusProxy();
  QTest::keyClick(editor, Qt::Key_End);
  while (!win::GetWindowText(item(id)).empty())
    QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClicks(editor, QString::fromStdString(text));
  ProcessEvents(5);
}

void FormHost::Key(int id, int qt_key) {
  win::SetFocus(item(id));
  QWidget* w = WidgetOf(item(id));
  QTest::keyClick(w->focusProxy() != nullptr ? w->focusProxy() : w, static_cast<Qt::Key>(qt_key));
  ProcessEvents(5);
}

std::vector<FormHost::Shown> FormHost::ClickSet() {
  std::vector<Shown> seen;
  // Polls for the box while "Set" runs; each box seen is read and closed with its OK button.
  QTimer poll;
  poll.setInterval(30);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const HWND b = box_->m_hWnd;
    if (b == nullptr || !IsWindowVisible(b))
      return;
    Shown s;
    s.text = box_->GetMessageText();
    s.caption = box_->GetCaptionText();
    s.icon = box_->GetIconKind();
    s.settings_enabled = settings_.IsWindowEnabled();
    s.picture = RenderWindow(host_.m_hWnd);
    // The box is a window of its own: paint it over the host where it stands.
    const QImage boxPicture = RenderWindow(b);
    RECT br{}, hr{};
    GetWindowRect(b, &br);
    GetWindowRect(host_.m_hWnd, &hr);
    QImage combined = s.picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < boxPicture.height(); ++y) {
      for (int x = 0; x < boxPicture.width(); ++x) {
        const int cx = br.left - hr.left + x, cy = br.top - hr.top + y;
        if (cx >= 0 && cy >= 0 && cx < combined.width() && cy < combined.height())
          combined.setPixel(cx, cy, boxPicture.pixel(x, y));
      }
    }
    s.picture = combined;
    seen.push_back(s);
    QTest::mouseClick(WidgetOf(GetDlgItem(b, 1)), Qt::LeftButton, {}, QPoint(10, 10));
  });
  poll.start();
  QTest::mouseClick(WidgetOf(item(1025)), Qt::LeftButton, {}, QPoint(10, 10));
  poll.stop();
  ProcessEvents(5);
  return seen;
}

QImage FormHost::Render() {
  return RenderWindow(host_.m_hWnd);
}

int FormHost::LabelBrightness(const QImage& picture, int id) {
  RECT r{};
  GetWindowRect(item(id), &r);
  MapWindowRect(nullptr, host_.m_hWnd, &r);
  return Brightest(picture, QRect(r.left, r.top, r.Width(), r.Height()));
}

std::string FormHost::Observe() {
  std::string out;
  for (int id : {1002, 1036, 1008, 1037, 1015, 1038}) {
    auto* radio = dynamic_cast<CColorRadioButton*>(Window::FromHandle(item(id)));
    out += Flag(radio != nullptr && radio->GetCheckState() == 1, 'c', '-');
    out += Flag(IsWindowEnabled(item(id)), 'e', 'd');
    out += ' ';
  }
  out += "| ";
  const auto same = [&](std::initializer_list<int> ids) {
    const bool first = IsWindowEnabled(item(*ids.begin()));
    for (int id : ids) {
      if (IsWindowEnabled(item(id)) != first)
        return '?';
    }
    return Flag(first, 'e', 'd');
  };
  out += same({1029, 1005, 1030});
  out += same({1032, 1033});
  out += same({1031});
  out += same({1039});
  out += " | ";
  const QImage picture = Render();
  // Small text may not reach full coverage in every label; the group's brightest pixel is the
  // text colour, and every label of the group comes close to it.
  const auto lit = [&](std::initializer_list<int> ids) {
    int group = 0;
    bool near_dim = true, near_lit = true;
    for (int id : ids) {
      const int level = LabelBrightness(picture, id);
      group = std::max(group, level);
      near_dim = near_dim && level >= 90 && level <= 104;
      near_lit = near_lit && level >= 215 && level <= 236;
    }
    if (group == 104 && near_dim)
      return 'D';
    if (group == 236 && near_lit)
      return 'L';
    return '?';
  };
  out += lit({1007, 1001, 1003});
  out += lit({1012, 1013});
  out += lit({1034, 1018});
  return out;
}

}  // namespace lorvane::test
