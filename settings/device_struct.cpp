/*
 * Assigns a setting record member by member, so a member added to the class must be added here
 * too, or assignment leaves its old value; the defaulted copy constructor needs no such care.
 */
#include "settings/device_struct.h"

DeviceStruct& DeviceStruct::operator=(const DeviceStruct& other) {
  if (this == &other)
    return *this;
  useDhcp = other.useDhcp;
  useFixedIp = other.useFixedIp;
  dnsAuto = other.dnsAuto;
  dnsManual = other.dnsManual;
  port80 = other.port80;
  portCustom = other.portCustom;
  skipIfPingAnswers = other.skipIfPingAnswers;
  macAddress = other.macAddress;
  ipAddress = other.ipAddress;
  subnetMask = other.subnetMask;
  defaultGateway = other.defaultGateway;
  primaryDns = other.primaryDns;
  secondaryDns = other.secondaryDns;
  httpPort = other.httpPort;
  adminName = other.adminName;
  adminPassword = other.adminPassword;
  return *this;
}

DeviceStruct::~DeviceStruct() = default;
