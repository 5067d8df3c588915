#include "settings/windows/ipv4_form_state.h"

#include "settings/windows/ipv4_form_ids.h"

namespace lorvane::settings {

namespace {

// Leaves the enabled flags alone; callers set those themselves where needed.
void Check(RadioState& on, RadioState& off) {
  on.checked = true;
  off.checked = false;
}

}  // namespace

Ipv4FormState ClearedFormState() {
  Ipv4FormState s;
  // Each pair reads checked, then enabled.
  s.dhcp = {true, true};
  s.fixedIp = {false, false};
  s.dnsAuto = {true, true};
  s.dnsManual = {false, false};
  s.port80 = {true, true};
  // The only second choice that stays enabled in the cleared form.
  s.portCustom = {false, true};
  s.addressEditsEnabled = false;
  s.pingCheckEnabled = false;
  s.dnsEditsEnabled = false;
  s.portEditEnabled = false;
  s.addressLabelsDimmed = true;
  s.dnsLabelsDimmed = true;
  return s;
}

void ShowDeviceState(Ipv4FormState& s, const DeviceStruct& device) {
  // Undoes the disabling of the cleared form and clears both checks before the device's own choice
  // is applied.
  s.fixedIp = {false, true};
  s.dnsManual = {false, true};

  if (device.useDhcp) {
    Check(s.dhcp, s.fixedIp);
    s.addressLabelsDimmed = true;
  } else if (device.useFixedIp) {
    Check(s.fixedIp, s.dhcp);
    s.addressLabelsDimmed = false;
  }
  // From here on the checked radio decides, not the device's flag, so a record with neither flag
  // follows the radio state already there.
  if (s.dhcp.checked) {
    s.addressEditsEnabled = false;
    s.pingCheckEnabled = false;
  }
  if (s.fixedIp.checked) {
    s.addressEditsEnabled = true;
    s.pingCheckEnabled = true;
  }

  if (s.dhcp.checked) {
    s.dnsAuto.enabled = true;
    s.dnsManual.enabled = true;
    if (device.dnsManual) {
      Check(s.dnsManual, s.dnsAuto);
      s.dnsLabelsDimmed = false;
    } else if (device.dnsAuto) {
      Check(s.dnsAuto, s.dnsManual);
      s.dnsLabelsDimmed = true;
    }
  }
  // A fixed address forces manual DNS and disables the automatic choice, whatever device.dnsAuto
  // says.
  if (s.fixedIp.checked) {
    s.dnsAuto = {false, false};
    s.dnsManual = {true, true};
    s.dnsLabelsDimmed = false;
  }
  if (s.dnsAuto.checked)
    s.dnsEditsEnabled = false;
  if (s.dnsManual.checked)
    s.dnsEditsEnabled = true;

  // The text decides here, not the port80 flag, so an empty port text selects the custom radio.
  if (device.httpPort == "80") {
    Check(s.port80, s.portCustom);
    s.portEditEnabled = false;
  } else {
    Check(s.portCustom, s.port80);
    s.portEditEnabled = true;
  }
}

void ClickRadioState(Ipv4FormState& s, int radio_id, bool camera_selected) {
  switch (radio_id) {
    case form::kDhcpRadio:
      // Without a camera the click changes nothing; the other radios do not ask for one.
      if (!camera_selected)
        return;
      Check(s.dhcp, s.fixedIp);
      // Choosing DHCP also selects manual DNS, although the automatic choice becomes available
      // again below.
      Check(s.dnsManual, s.dnsAuto);
      s.addressEditsEnabled = false;
      s.pingCheckEnabled = false;
      s.dnsAuto.enabled = true;
      s.dnsEditsEnabled = true;
      s.addressLabelsDimmed = true;
      s.dnsLabelsDimmed = false;
      return;
    case form::kFixedIpRadio:
      Check(s.fixedIp, s.dhcp);
      Check(s.dnsManual, s.dnsAuto);
      // The counterpart of the DHCP case, which enables this radio again.
      s.dnsAuto.enabled = false;
      s.addressEditsEnabled = true;
      s.dnsEditsEnabled = true;
      s.pingCheckEnabled = true;
      s.addressLabelsDimmed = false;
      s.dnsLabelsDimmed = false;
      return;
    case form::kDnsAutoRadio:
      Check(s.dnsAuto, s.dnsManual);
      s.dnsEditsEnabled = false;
      s.dnsLabelsDimmed = true;
      return;
    case form::kDnsManualRadio:
      Check(s.dnsManual, s.dnsAuto);
      s.dnsEditsEnabled = true;
      s.dnsLabelsDimmed = false;
      return;
    case form::kPort80Radio:
      Check(s.port80, s.portCustom);
      s.portEditEnabled = false;
      s.portCustom.enabled = true;
      return;
    case form::kPortCustomRadio:
      Check(s.portCustom, s.port80);
      s.portEditEnabled = true;
      return;
    default:
      return;
  }
}

// Shows an unset address as an empty edit. Read back as an empty text, it makes SendSetting leave
// that address part out of the request.
std::string AddressEditText(const std::string& text) {
  return text == "0.0.0.0" ? std::string() : text;
}

}  // namespace lorvane::settings
