// Where the IPv4 settings form puts its controls, from the rectangles they were created
// with. Rectangles are in the form's client coordinates, already converted to 96-DPI units.
#pragma once

#include <map>

#include "win/types.h"

namespace lorvane::settings {

using ControlRects = std::map<int, win::RECT>;

// The whole layout at initialisation. created: every control of template 106 by id.
ControlRects LayoutIpv4Form(const ControlRects& created, int client_height);

// The bottom part, also on every resize: "Set", "Cancel" and the separator. current: the
// three controls' rectangles; radio_left: L, the left edge of the DHCP radio (kDhcpRadio) as
// created.
ControlRects LayoutIpv4FormBottom(const ControlRects& current, int radio_left, int client_height);

// The form's and the settings window's minimum sizes.
inline constexpr int kFormMinWidth = 270;
inline constexpr int kFormMinHeight = 620;
inline constexpr int kSettingsWindowMinWidth = 300;
inline constexpr int kSettingsWindowMinHeight = 650;

}  // namespace lorvane::settings
