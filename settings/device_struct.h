// One network setting as typed by the user: seven choice flags and nine texts.
#pragma once

#include <string>

class DeviceStruct {
 public:
  DeviceStruct() = default;
  DeviceStruct(const DeviceStruct& other) = default;
  DeviceStruct& operator=(const DeviceStruct& other);
  virtual ~DeviceStruct();

  bool useDhcp = false;
  bool useFixedIp = false;
  bool dnsAuto = false;
  bool dnsManual = false;
  bool port80 = false;
  bool portCustom = false;
  bool skipIfPingAnswers = false;
  std::string macAddress;
  std::string ipAddress;
  std::string subnetMask;
  std::string defaultGateway;
  std::string primaryDns;
  std::string secondaryDns;
  std::string httpPort;
  std::string adminName;
  std::string adminPassword;
};
