// One network setting as the user typed it, for one camera: the settings form's choices
// (as flags) and texts, or lorvane-cli's set-network options read the same way. The one
// shape a setting has from the form's controls to the framework's request; the texts stay as
// typed, so that every rule and message sees what the user wrote.
#pragma once

#include <string>

struct DeviceStruct {
  bool useDhcp = false;
  bool useFixedIp = false;
  bool dnsAuto = false;
  bool dnsManual = false;
  bool port80 = false;
  bool portCustom = false;
  bool skipIfPingAnswers = false;
  std::string macAddress;  // the camera's, "02-10-06-00-00-01"; empty while none is selected
  std::string ipAddress;
  std::string subnetMask;
  std::string defaultGateway;
  std::string primaryDns;
  std::string secondaryDns;
  std::string httpPort;
  std::string adminName;
  std::string adminPassword;
};

// Whether the setting gives the camera the fixed address it has now (then that address is
// not probed: the camera itself would answer).
inline bool KeepsCurrentAddress(const DeviceStruct& setting, const std::string& current_address) {
  return setting.useFixedIp && !current_address.empty() && setting.ipAddress == current_address;
}
