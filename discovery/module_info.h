// Descriptor of a registered discovery module.
#pragma once

#include <string>

#include "discovery/module_id.h"

namespace unsi {

struct module_info {
  module_id id;
  std::string name;
  std::string description;
  std::string author;
  std::string extra;
  std::string version;
};

}  // namespace unsi
