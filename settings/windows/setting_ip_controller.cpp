#include "settings/windows/setting_ip_controller.h"

#include <atomic>
#include <thread>

#include "platform/ui/win_api.h"
#include "settings/setting_result.h"
#include "settings/windows/settings_window_messages.h"

void CSettingIPController::OnDeviceSelected(const std::shared_ptr<CDeviceEntry>& entry,
                                            int refresh_kind) {
  if (!entry || m_pPanel == nullptr)
    return;
  std::shared_ptr<DeviceStruct> record = m_operation.MakeDeviceStruct(entry);
  if (!record)
    return;
  win::SendMessage(m_pPanel->m_hWnd, WM_SHOW_DEVICE_SETTINGS,
                   static_cast<win::WPARAM>(refresh_kind), reinterpret_cast<win::LPARAM>(&record));
}

SetOutcome CSettingIPController::Set(const DeviceStruct& typed, const DeviceStruct& current) const {
  SetOutcome outcome;
  outcome.check =
      m_operation.CheckTypedSetting(typed, KeepsCurrentAddress(typed, current.ipAddress));
  if (outcome.check == SETTING_OK)
    outcome.status = Send(typed);
  return outcome;
}

int CSettingIPController::Send(const DeviceStruct& setting) const {
  // The framework call blocks for up to about 15 s when a camera does not answer. It runs
  // on a worker while this thread only paints; setting and the operation outlive the wait.
  std::atomic<bool> done{false};
  int status = UNSI_BAD_REQUEST;
  std::thread worker([&] {
    status = m_operation.SendSetting(setting);
    done.store(true, std::memory_order_release);
  });
  win::WaitPaintingOnly([&] { return done.load(std::memory_order_acquire); });
  worker.join();
  return status;
}
