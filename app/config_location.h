// Where config.ini lives: beside the executable when that folder is writable (a build or a
// portable folder), else in the user's configuration folder, so that an installed program,
// whose folder belongs to root, still keeps its columns.
#pragma once

#include <string>

namespace lorvane::app {

// The facts the choice depends on.
struct ConfigPlace {
  std::string executable_path;  // "" when unknown
  bool executable_dir_writable = false;
  std::string xdg_config_home;  // $XDG_CONFIG_HOME, "" when unset
  std::string home;             // $HOME, "" when unset
};

// The path of config.ini for those facts. Beside the executable when its folder is writable;
// otherwise <XDG_CONFIG_HOME>/lorvane/config.ini, where an unset, empty or relative
// XDG_CONFIG_HOME means <HOME>/.config. Without a usable folder at all: "config.ini" in the
// working folder.
std::string ChooseConfigPath(const ConfigPlace& place);

// The folder that has to exist for the path above ("" when it is the executable's own).
std::string ConfigFolderToCreate(const ConfigPlace& place);

// The facts of this process.
ConfigPlace CurrentConfigPlace();

// The path for those facts; makes the user's configuration folder (new folders mode 0700)
// when it is the one chosen and does not exist yet.
std::string PrepareConfigPath(const ConfigPlace& place);

// The path for this process (PrepareConfigPath of CurrentConfigPlace).
std::string ConfigFilePath();

}  // namespace lorvane::app
