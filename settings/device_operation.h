// The work behind the settings form: a camera's record as a setting, the rules a
// typed setting must pass, and sending it through the framework.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/device_records.h"
#include "app/home_page.h"
#include "discovery/unsi_entry.h"
#include "settings/device_struct.h"
#include "settings/setting_result.h"

class CDeviceOperation {
 public:
  // The framework call; tests put a recording stand-in here.
  using SetNetworkFunction =
      std::function<int(const unsi_address* nic, const unsi_network_setting* setting)>;

  CDeviceOperation();
  virtual ~CDeviceOperation() = default;

  // The camera's current settings as a record for the form; empty for an empty entry.
  std::shared_ptr<DeviceStruct> MakeDeviceStruct(const std::shared_ptr<CDeviceEntry>& entry) const;

  // Fills the framework's request from the typed setting and sends it to every
  // adapter; returns the framework's status (UNSI_OK, UNSI_REFUSED, UNSI_TIMEOUT ...).
  int SendSetting(const DeviceStruct& setting) const;

  // Everything "Set" checks, in its order: CheckSelectionAndCredentials, then CheckSetting.
  // 5000 when every check passed, else the first failure's code.
  int CheckTypedSetting(const DeviceStruct& setting, bool same_address) const;

  // The setting form's check: stages 2 to 5 on the record, with sameAddress for the probe.
  // The manual DNS texts of the record are left in their normalised form once the field
  // checks reach them; what is sent is the form's own copy. An empty record gives 0.
  int CheckSetting(const std::shared_ptr<DeviceStruct>& setting) const;

  // Field checks, then the address plan, the ping probe and the DNS rules; the DNS rules
  // read the servers' decimal form. same_address: the typed fixed address is the camera's
  // current one, so it is not probed (the camera itself would answer). 5000 when every
  // check passed, else the first failure's code.
  int CheckSetting(const DeviceStruct& setting, bool same_address) const;
  int CheckAddressAndMask(const std::string& address, const std::string& mask) const;
  int CheckAddressMaskGateway(const std::string& address, const std::string& mask,
                              const std::string& gateway) const;
  // `number` 1 is the primary server (5014), 2 the secondary (5015).
  int CheckDnsAddress(const std::string& address, int number) const;

  // Each dotted piece as the decimal value of its leading digits; empty for a text
  // longer than 15 characters. 010.001.002.003 becomes 10.1.2.3.
  static std::string NormalizeAddressText(const std::string& text);
  // 1, 0 or -1 as the numeric value of a is greater than, equal to or less than b's.
  static int CompareAddressValues(const std::string& a, const std::string& b);

  void SetPingProbe(PingProbe probe) { ping_probe_ = std::move(probe); }

  // True while the fixed address typed in the form is the camera's current one: the probe
  // then leaves it alone (the camera itself would answer). The form resets it before each
  // check and sets it from the typed address (through the controller's GetOperation).
  bool sameAddress = false;
  void SetSetNetworkFunction(SetNetworkFunction send) { set_network_ = std::move(send); }

 private:
  int CheckAddressPlan(const DeviceStruct& setting, bool same_address,
                       const std::string& primary_dns, const std::string& secondary_dns) const;

  PingProbe ping_probe_;
  SetNetworkFunction set_network_;
};

// The checks before CheckSetting: a camera must be selected (5007), then name (5001) and
// password (5002) must not be empty.
int CheckSelectionAndCredentials(const DeviceStruct& setting);
