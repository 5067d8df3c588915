// Between the main window, the settings form and the framework: a selected camera becomes
// the form's record, and a typed setting is checked and sent.
#pragma once

#include <memory>

#include "app/device_records.h"
#include "platform/ui/window.h"
#include "settings/device_operation.h"
#include "settings/device_struct.h"

class CSettingIPController {
 public:
  CSettingIPController() = default;
  virtual ~CSettingIPController() = default;
  CSettingIPController(const CSettingIPController&) = delete;
  CSettingIPController& operator=(const CSettingIPController&) = delete;

  // Wired once by the settings window; neither is owned.
  void SetPanel(win::Window* panel) { m_pPanel = panel; }
  void SetOperation(CDeviceOperation* operation) { m_pOperation = operation; }
  CDeviceOperation* GetOperation() const { return m_pOperation; }

  // The main window's single selected camera (refresh_kind 1) or a newer report of it
  // (refresh_kind 0): sends WM_SHOW_DEVICE_SETTINGS to the form with the camera's record.
  // An empty entry sends nothing.
  void OnDeviceSelected(const std::shared_ptr<CDeviceEntry>& entry, int refresh_kind);

  // The validation; 0 for an empty pointer.
  int CheckSetting(const std::shared_ptr<DeviceStruct>& setting) const;

  // Sends the setting and returns the framework's status. The call runs on a worker
  // thread while this thread waits, keeping the windows painted and handling nothing
  // else, with the busy cursor shown: as for a call that blocks, nothing else can be
  // done until the answer is in.
  int ApplySetting(const DeviceStruct& setting) const;

 private:
  win::Window* m_pPanel = nullptr;
  CDeviceOperation* m_pOperation = nullptr;
};
