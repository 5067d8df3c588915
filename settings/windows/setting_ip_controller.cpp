#include "settings/windows/setting_ip_controller.h"

#include <atomic>
#include <thread>

#include "platform/ui/win_api.h"
#include "settings/windows/settings_window_messages.h"

namespace {
constexpr int kNoOperation = UNSI_BAD_REQUEST;  // a local failure: nothing was sent
}  // namespace

void CSettingIPController::OnDeviceSelected(const std::shared_ptr<CDeviceEntry>& entry,
                                            int refresh_kind) {
  if (!entry || m_pOperation == nullptr || m_pPanel == nullptr)
    return;
  std::shared_ptr<DeviceStruct> record = m_pOperation->MakeDeviceStruct(entry);
  if (!record)
    return;
  win::SendMessage(m_pPanel->m_hWnd, WM_SHOW_DEVICE_SETTINGS,
                   static_cast<win::WPARAM>(refresh_kind), reinterpret_cast<win::LPARAM>(&record));
}

int CSettingIPController::CheckSetting(const std::shared_ptr<DeviceStruct>& setting) const {
  if (!setting || m_pOperation == nullptr)
    return 0;
  return m_pOperation->CheckSetting(setting);
}

int CSettingIPController::ApplySetting(const DeviceStruct& setting) const {
  if (m_pOperation == nullptr)
    return kNoOperation;
  // The framework call blocks for up to about 15 s when a camera does not answer. It runs
  // on a worker while this thread only paints; setting and the operation outlive the wait.
  std::atomic<bool> done{false};
  int status = kNoOperation;
  const CDeviceOperation* operation = m_pOperation;
  std::thread worker([&] {
    status = operation->SendSetting(setting);
    done.store(true, std::memory_order_release);
  });
  win::WaitPaintingOnly([&] { return done.load(std::memory_order_acquire); });
  worker.join();
  return status;
}
