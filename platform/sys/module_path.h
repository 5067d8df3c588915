// Where the running executable lives.
#pragma once

#include <string>

namespace lorvane::platform {

// The full path of the running executable; empty when the system cannot tell.
std::string executable_path();

}  // namespace lorvane::platform
