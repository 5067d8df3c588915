// Between the main window, the settings form and the framework: a selected camera becomes
// the form's record, and a typed setting is checked and, when it passes, sent.
#pragma once

#include <memory>

#include "app/device_records.h"
#include "platform/ui/window.h"
#include "settings/device_operation.h"
#include "settings/device_struct.h"

// What "Set" ended with: a failed check's code, or SETTING_OK and the framework's status.
struct SetOutcome {
  int check = 0;   // SETTING_OK when the setting was sent
  int status = 0;  // the framework's status (UNSI_OK, UNSI_REFUSED ...) after sending
};

class CSettingIPController {
 public:
  CSettingIPController() = default;
  virtual ~CSettingIPController() = default;
  CSettingIPController(const CSettingIPController&) = delete;
  CSettingIPController& operator=(const CSettingIPController&) = delete;

  // Wired once by the settings window; not owned. The operation checks and sends; it
  // outlives the controller.
  void SetPanel(win::Window* panel) { m_pPanel = panel; }
  void SetOperation(CDeviceOperation* operation) { m_pOperation = operation; }
  CDeviceOperation* GetOperation() const { return m_pOperation; }

  // The main window's single selected camera (refresh_kind 1) or a newer report of it
  // (refresh_kind 0): sends WM_SHOW_DEVICE_SETTINGS to the form with the camera's record.
  // An empty entry sends nothing.
  void OnDeviceSelected(const std::shared_ptr<CDeviceEntry>& entry, int refresh_kind);

  // The operation's CheckSetting on the record; an empty record (or no operation) gives 0.
  int CheckSetting(const std::shared_ptr<DeviceStruct>& setting) const;
  // Sends the setting through the operation; the framework's status.
  int ApplySetting(const DeviceStruct& setting) const;

  // "Set": a camera, a name and a password first (CheckSelectionAndCredentials); then the
  // operation's sameAddress from `current`, CheckSetting on a copy of the typed setting, and
  // ApplySetting with the typed setting itself when every check passed. The call runs on a worker
  // thread while this thread waits, keeping the windows painted and handling nothing else,
  // with the busy cursor shown: as for a call that blocks, nothing else can be done until
  // the answer is in.
  SetOutcome Set(const DeviceStruct& typed, const DeviceStruct& current) const;

 private:
  CDeviceOperation* m_pOperation = nullptr;
  win::Window* m_pPanel = nullptr;
};
