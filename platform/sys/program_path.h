// Finding a program to start by its name, as a shell would on PATH.
#pragma once

#include <string>
#include <string_view>

namespace lorvane::platform {

// $PATH, or `fallback` when PATH is unset or empty.
std::string path_or(std::string_view fallback);

// The first "<dir>/<name>" we may execute, for each dir of the colon-separated
// `dirs` in turn. Only absolute dirs count: a relative one would depend on our
// working folder. Empty when no dir has it.
std::string find_program(std::string_view name, std::string_view dirs);

}  // namespace lorvane::platform
