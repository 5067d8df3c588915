/*
 * Decides where config.ini lives and makes the folder for it. CurrentConfigPlace gathers the facts
 * from the process, and the choosing functions work on those facts alone, without touching the
 * disk; PrepareConfigPath adds the step that creates the folder. Folder texts passed between the
 * functions end in a slash or are empty, so a file name can be appended directly.
 */
#include "app/config_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/module_path.h"

namespace lorvane::app {
namespace {

constexpr const char* kFileName = "config.ini";

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {};
  return path.substr(0, slash + 1);
}

// The user's configuration folder for Lorvane, with a trailing "/", or "".
std::string UserFolder(const ConfigPlace& place) {
  std::string base;
  // The base directory specification ignores relative values.
  if (!place.xdg_config_home.empty() && place.xdg_config_home.front() == '/') {
    base = place.xdg_config_home;
  } else if (!place.home.empty() && place.home.front() == '/') {
    base = place.home + "/.config";
  } else {
    return {};
  }
  // Trailing slashes go, so "/cfg//" gives "/cfg/lorvane/"; the size test keeps a lone "/" from
  // becoming empty.
  while (base.size() > 1 && base.back() == '/')
    base.pop_back();
  return base + "/lorvane/";
}

std::string Env(const char* name) {
  // getenv returns null for an unset variable, and a std::string cannot be built from null.
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Makes every missing folder of path (each component with mode 0700).
bool MakeFolders(const std::string& path) {
  // mkdir makes one level at a time, so parents come first: "/a/b/" tries "/a", "/a/b" and
  // "/a/b/". Starting at 1 skips the empty part before the leading slash.
  for (std::size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/')
      continue;
    const std::string part = path.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
  }
  return true;
}

}  // namespace

std::string ChooseConfigPath(const ConfigPlace& place) {
  const std::string beside = Folder(place.executable_path);
  if (!beside.empty() && place.executable_dir_writable)
    return beside + kFileName;
  const std::string user = UserFolder(place);
  if (!user.empty())
    return user + kFileName;
  return beside.empty() ? std::string(kFileName) : beside + kFileName;
}

std::string ConfigFolderToCreate(const ConfigPlace& place) {
  const std::string beside = Folder(place.executable_path);
  // This test must match the first one in ChooseConfigPath, or the folder made would not be the
  // one used.
  if (!beside.empty() && place.executable_dir_writable)
    return {};
  return UserFolder(place);
}

ConfigPlace CurrentConfigPlace() {
  ConfigPlace place;
  place.executable_path = lorvane::platform::executable_path();
  const std::string folder = Folder(place.executable_path);
  place.executable_dir_writable = !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
  place.xdg_config_home = Env("XDG_CONFIG_HOME");
  place.home = Env("HOME");
  return place;
}

std::string PrepareConfigPath(const ConfigPlace& place) {
  const std::string folder = ConfigFolderToCreate(place);
  if (!folder.empty())
    MakeFolders(folder);
  return ChooseConfigPath(place);
}
std::string ConfigFilePath() {
  return PrepareConfigPath(CurrentConfigPlace());
}

}  // namespace lorvane::app
