#include "settings/windows/setting_ip_controller.h"

#include <atomic>
#include <thread>

#include "comlib/wipe_text.h"
#include "platform/ui/win_api.h"
#include "settings/setting_result.h"
#include "settings/windows/settings_window_messages.h"

void CSettingIPController::OnDeviceSelected(const std::shared_ptr<CDeviceEntry>& entry,
                                            int refresh_kind) {
  if (!entry || m_pPanel == nullptr || m_pOperation == nullptr)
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

SetOutcome CSettingIPController::Set(const DeviceStruct& typed, const DeviceStruct& current) const {
  SetOutcome outcome;
  outcome.check = CheckSelectionAndCredentials(typed);
  if (outcome.check != SETTING_OK || m_pOperation == nullptr)
    return outcome;
  m_pOperation->sameAddress = KeepsCurrentAddress(typed, current.ipAddress);
  // The check may rewrite its record's DNS texts; the typed setting is what is sent.
  auto checked = std::make_shared<DeviceStruct>(typed);
  outcome.check = CheckSetting(checked);
  comlib::wipe_text(checked->adminPassword);
  m_pOperation->sameAddress = false;
  if (outcome.check == SETTING_OK)
    outcome.status = ApplySetting(typed);
  return outcome;
}

int CSettingIPController::ApplySetting(const DeviceStruct& setting) const {
  if (m_pOperation == nullptr)
    return UNSI_BAD_REQUEST;
  // The framework call blocks for up to about 15 s when a camera does not answer. It runs
  // on a worker while this thread only paints; setting and the operation outlive the wait.
  std::atomic<bool> done{false};
  int status = UNSI_BAD_REQUEST;
  std::thread worker([&] {
    status = m_pOperation->SendSetting(setting);
    done.store(true, std::memory_order_release);
  });
  win::WaitPaintingOnly([&] { return done.load(std::memory_order_acquire); });
  worker.join();
  return status;
}
