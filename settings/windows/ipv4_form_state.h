// The IPv4 settings form's choices as plain state: which radio is checked and enabled,
// which fields are usable, which label groups are dimmed; and how clearing, showing a
// camera and each radio click change it. The form applies the state to its controls.
#pragma once

#include <string>

#include "settings/device_struct.h"

namespace lorvane::settings {

struct RadioState {
  bool checked = false;
  bool enabled = true;
  friend bool operator==(const RadioState&, const RadioState&) = default;
};

struct Ipv4FormState {
  RadioState dhcp;                   // kDhcpRadio
  RadioState fixedIp;                // kFixedIpRadio
  RadioState dnsAuto;                // kDnsAutoRadio
  RadioState dnsManual;              // kDnsManualRadio
  RadioState port80;                 // kPort80Radio
  RadioState portCustom;             // kPortCustomRadio
  bool addressEditsEnabled = false;  // kIpAddressEdit, kSubnetMaskEdit, kGatewayEdit
  bool pingCheckEnabled = false;     // kPingCheck
  bool dnsEditsEnabled = false;      // kPrimaryDnsEdit, kSecondaryDnsEdit
  bool portEditEnabled = false;      // kPortEdit
  bool addressLabelsDimmed = true;   // kIpAddressLabel, kSubnetMaskLabel, kGatewayLabel
  bool dnsLabelsDimmed = true;       // kPrimaryDnsLabel, kSecondaryDnsLabel
  bool portLabelsDimmed = false;     // kPortLabel, kPortRangeLabel; never changes
  friend bool operator==(const Ipv4FormState&, const Ipv4FormState&) = default;
};

// The cleared form: no camera; only DHCP, automatic DNS, the port radios, name and password
// are usable.
Ipv4FormState ClearedFormState();

// A newly selected camera's settings. A fixed address always comes with typed DNS servers.
// The port edit of a port-80 camera is disabled (and emptied by the form), so that no port
// of an earlier camera stays usable.
void ShowDeviceState(Ipv4FormState& state, const DeviceStruct& device);

// A click on one of the six radios (ids of template 106). A click on "Obtain IP address
// automatically" does nothing while no camera is selected.
void ClickRadioState(Ipv4FormState& state, int radio_id, bool camera_selected);

// What the edits show for a camera's texts: the gateway and DNS servers empty for
// "0.0.0.0" and for an empty text.
std::string AddressEditText(const std::string& text);

}  // namespace lorvane::settings
