/*
 * Computes the form's rectangles from top to bottom, deriving each position from controls placed
 * before it, so a taller control pushes the following ones down. Sizes come from the rectangles as
 * created, and results go into a separate map, so the input stays unchanged. The separator and
 * buttons are instead measured up from the client height by a function that can also run alone on
 * a resize. Lookups use at(), which throws when a control is absent from the input.
 */
#include "settings/windows/ipv4_form_layout.h"

#include "settings/windows/ipv4_form_ids.h"

namespace lorvane::settings {

namespace {

using win::RECT;
using namespace form;

RECT At(const RECT& r, int left, int top) {
  return RECT{left, top, left + r.Width(), top + r.Height()};
}

// Keeps the control's size; its top at `top`, its left at `left`.
struct Placer {
  // Both maps are held by reference and must outlive the placer.
  const ControlRects& created;
  ControlRects& out;
  RECT Place(int id, int left, int top) {
    const RECT r = At(created.at(id), left, top);
    // The caller gets a copy: whoever changes the returned rectangle, as for the fixed-address
    // radio, must store it in the map again.
    out[id] = r;
    return r;
  }
};

// A label and its edit under it, then the next pair: each below the previous control by
// that control's height + 4.
int PlaceLabelEditPairs(Placer& p, const int (&ids)[4], int left, int top) {
  // Starting at 100 with a label 12 high and an edit 20 high, the label lands at 100, the edit at
  // 116 and the next label at 140.
  for (int id : ids) {
    const RECT r = p.Place(id, left, top);
    top = r.top + r.Height() + 4;
  }
  return top;
}

}  // namespace

ControlRects LayoutIpv4Form(const ControlRects& created, int client_height) {
  ControlRects out;
  Placer p{created, out};
  const RECT dhcp_created = created.at(kDhcpRadio);
  const int L = dhcp_created.left;
  const int h1 = dhcp_created.Height();
  // P is the step from one radio row to the next: a radio 16 high gives 20.
  const int P = h1 + 4;
  const int GL = L + 5;
  const int GR = dhcp_created.right + 10;
  const int radio_left = L + 13;
  const int block_left = L + 40;

  // 1. The address radios.
  const RECT dhcp = p.Place(kDhcpRadio, radio_left, dhcp_created.top + 2);
  RECT fixed = p.Place(kFixedIpRadio, radio_left, dhcp.top + P);
  // Only the right edge moves, so the radio gets narrower but keeps its place.
  fixed.right -= 80;
  out[kFixedIpRadio] = fixed;

  // 2. The address block.
  const int address_ids[4] = {kIpAddressLabel, kIpAddressEdit, kSubnetMaskLabel, kSubnetMaskEdit};
  // The returned top is where the gateway label goes, so the third pair continues with the same
  // spacing.
  int top = PlaceLabelEditPairs(p, address_ids, block_left, fixed.top + P + 4);
  const RECT gateway_label = p.Place(kGatewayLabel, block_left, top);
  const RECT gateway =
      p.Place(kGatewayEdit, block_left, gateway_label.top + gateway_label.Height() + 4);

  // 3. The ping check box, as wide as the gateway edit.
  RECT ping = p.Place(kPingCheck, block_left, gateway.top + gateway.Height() + 8);
  ping.right = ping.left + gateway.Width();
  out[kPingCheck] = ping;

  // 4. The address frame.
  out[kAddressGroup] = RECT{GL, dhcp.top + h1 * 3 / 2, GR, ping.bottom + ping.Height() / 2};

  // 5. The DNS radios, block and frame.
  const RECT dns_auto = p.Place(kDnsAutoRadio, radio_left, out[kAddressGroup].bottom + 7);
  RECT dns_manual = p.Place(kDnsManualRadio, radio_left, dns_auto.top + P);
  dns_manual.right -= 40;
  out[kDnsManualRadio] = dns_manual;
  const int dns_ids[4] = {kPrimaryDnsLabel, kPrimaryDnsEdit, kSecondaryDnsLabel, kSecondaryDnsEdit};
  PlaceLabelEditPairs(p, dns_ids, block_left, dns_manual.top + P + 4);
  const RECT secondary = out[kSecondaryDnsEdit];
  // The frame starts one and a half radio heights below the top of the first radio. With radios 16
  // high that is 24 down, while the second radio spans 20 to 36, so the frame's top edge runs
  // through that radio's row.
  out[kDnsGroup] = RECT{GL, dns_auto.top + dns_auto.Height() * 3 / 2, GR,
                        secondary.bottom + secondary.Height() / 2};

  // 6. The port row.
  const RECT port_label = p.Place(kPortLabel, radio_left, out[kDnsGroup].bottom + 10);
  const int row_top = port_label.top + port_label.Height() + 8;
  RECT port80 = p.Place(kPort80Radio, radio_left, row_top);
  // Makes the radio 2 higher; its width, from which the next control's left edge is derived, stays
  // as it was.
  port80.bottom += 2;
  out[kPort80Radio] = port80;
  RECT custom = p.Place(kPortCustomRadio, port80.left + port80.Width() + 5, row_top);
  custom.bottom += 2;
  out[kPortCustomRadio] = custom;
  const RECT port_edit = p.Place(kPortEdit, custom.left + custom.Width() + 5, row_top);
  p.Place(kPortRangeLabel, port_edit.left + port_edit.Width() + 5, row_top);

  // 7. Name and password.
  const RECT name_label = p.Place(kAdminNameLabel, radio_left, port80.top + P + 18);
  const RECT name = p.Place(kAdminNameEdit, name_label.right + 2, name_label.top);
  // The step uses the height of the name edit, not of its label, which leaves exactly 16 between
  // the two edits.
  const RECT password_label =
      p.Place(kAdminPasswordLabel, radio_left, name_label.top + name.Height() + 16);
  p.Place(kAdminPasswordEdit, password_label.right + 2, password_label.top);

  // 8. The bottom part.
  for (const auto& [id, r] : LayoutIpv4FormBottom(created, L, client_height))
    out[id] = r;
  return out;
}

// Reads only sizes and the separator's left edge from the current rectangles, so repeated calls on
// already moved controls do not drift.
ControlRects LayoutIpv4FormBottom(const ControlRects& current, int radio_left, int client_height) {
  ControlRects out;
  const RECT set = current.at(kSetButton);
  const RECT cancel = current.at(kCancelButton);
  const RECT separator = current.at(kSeparator);
  // With a client height of 620 this is 608; buttons 24 high then start at 584, and the separator
  // ends at 574.
  const int bottom = client_height - 12;
  // Expects the radio's left edge as created. Passing the edge after layout, which is 13 further
  // right, would shift both buttons by 13.
  out[kSetButton] = At(set, radio_left + 13 + 40, bottom - set.Height());
  out[kCancelButton] =
      At(cancel, out[kSetButton].left + set.Width() + 10, bottom - cancel.Height());
  const int separator_bottom = bottom - (set.Height() + 10);
  out[kSeparator] = At(separator, separator.left, separator_bottom - separator.Height());
  return out;
}

}  // namespace lorvane::settings
