// Between the IPv4 settings form's controls and the setting: what "Set" reads from which
// control, and which control takes the focus after a failed check. Without Qt: the form
// hands its controls over as FormControls.
#pragma once

#include <string>

#include "settings/device_struct.h"

namespace lorvane::settings {

// The form's controls by id (template 106), as "Set" reads them.
class FormControls {
 public:
  virtual ~FormControls() = default;
  // A radio's or the ping check box's state.
  virtual bool IsChecked(int id) const = 0;
  // An edit's text into `text`, copied, never moved: the password's text leaves no copy.
  virtual void ReadText(int id, std::string& text) const = 0;
};

// The typed setting for the camera with this MAC (empty: none selected, and nothing else is
// read). Only the chosen fields are read: address, mask, gateway and the ping tick with a
// fixed address, the DNS servers when typed, the port when not 80. Their texts lose every
// blank; name and password are taken as typed.
DeviceStruct ReadTypedSetting(const FormControls& form, const std::string& mac);

// The text with every blank removed.
std::string RemoveBlanks(const std::string& text);

// The control that takes the focus after a failed check's message: the edit of the field the
// check found wrong; 0 for none.
int FocusControlForResult(int result);

}  // namespace lorvane::settings
