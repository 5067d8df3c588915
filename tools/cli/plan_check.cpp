#include "tools/cli/plan_check.h"

#include <map>
#include <memory>

#include "app/text_utils.h"
#include "comlib/wipe_text.h"
#include "settings/device_operation.h"
#include "settings/setting_messages.h"
#include "settings/setting_result.h"
#include "tools/cli/password.h"
#include "tools/cli/setting_options.h"

namespace lorvane::cli {
namespace {

// Name and password pass every rule; the real ones are checked once for the plan,
// so that each row shows its own address problems, not the same credential one.
constexpr const char* kCheckedName = "admin";
constexpr const char* kCheckedPassword = "00000";

std::string message_of(int code) {
  return LoadTextById(ValidationMessage(code).message);
}

// The pointer leads into the caller's vector and is valid only while that vector is unchanged.
// Texts are compared exactly, so the MAC must already be in the form MacArgument gives.
const CDeviceEntry* find_camera(const std::vector<CDeviceEntry>& cameras, const std::string& mac) {
  for (const auto& camera : cameras) {
    if (camera.GetMacText() == mac)
      return &camera;
  }
  return nullptr;
}

// A null camera is allowed: the port then stays unset unless the entry names one. Mask and gateway
// are passed on only for a fixed address.
NetworkOptions options_of(const PlanEntry& entry, const CDeviceEntry* camera,
                          const PlanCheckOptions& check) {
  NetworkOptions options;
  options.mac = entry.mac;
  options.user = kCheckedName;
  options.dhcp = entry.dhcp;
  if (!entry.dhcp) {
    options.ip = entry.ip;
    options.mask = entry.mask;
    if (!entry.gateway.empty())
      options.gateway = entry.gateway;
  }
  // Left unset when the plan names no servers; the camera's own ones reach the builder through
  // current_of.
  options.dns = entry.dns;
  // An HTTP port not given keeps the camera's, as the form shows it.
  if (entry.port)
    options.port = *entry.port;
  else if (camera != nullptr && camera->GetHttpPort() != 0)
    options.port = std::to_string(camera->GetHttpPort());
  options.ping_check = check.ping_check;
  return options;
}

std::optional<CurrentSettings> current_of(const CDeviceEntry* camera) {
  if (camera == nullptr)
    return std::nullopt;
  // MakeDeviceStruct takes a shared pointer, and the camera belongs to the search list, so it gets
  // a copy of its own.
  auto setting = CDeviceOperation().MakeDeviceStruct(std::make_shared<CDeviceEntry>(*camera));
  return CurrentSettings{setting->ipAddress, setting->primaryDns, setting->secondaryDns};
}

PlanRow check_row(const PlanEntry& entry, const std::vector<CDeviceEntry>& cameras,
                  const PlanCheckOptions& check) {
  PlanRow row;
  row.entry = entry;
  row.problems = entry.problems;
  const CDeviceEntry* camera = find_camera(cameras, entry.mac);
  if (camera != nullptr)
    row.camera = *camera;
  else if (entry.problems.empty() || MacArgument(entry.mac))
    row.problems.push_back("camera not found by the search");
  if (!entry.problems.empty())
    return row;

  const NetworkOptions options = options_of(entry, camera, check);
  if (const auto usage = CheckNetworkOptions(options)) {
    row.problems.push_back(*usage);
    return row;
  }
  BuiltSetting built = BuildDeviceStruct(options, current_of(camera));
  row.setting = built.setting;
  row.same_address = built.same_address;

  DeviceStruct checked = built.setting;
  checked.adminPassword = kCheckedPassword;
  CDeviceOperation operation;
  if (check.probe)
    operation.SetPingProbe(check.probe);
  const int code = operation.CheckSetting(checked, built.same_address);
  if (code != SETTING_OK)
    row.problems.push_back(message_of(code));
  return row;
}

// The address a row gives its camera, in the form the camera will report it.
std::string new_address(const PlanRow& row) {
  if (row.entry.dhcp || row.setting.ipAddress.empty())
    return "";
  return CDeviceOperation::NormalizeAddressText(row.setting.ipAddress);
}

// Adds the problems that no row can show alone: a camera listed twice, an address planned twice,
// an address held by another camera.
void check_whole_plan(std::vector<PlanRow>& rows, const std::vector<CDeviceEntry>& cameras) {
  std::map<std::string, std::vector<std::size_t>> by_mac;
  std::map<std::string, std::vector<std::size_t>> by_address;
  // Empty keys are left out. Otherwise two lines without a readable MAC would count as one camera,
  // and two DHCP rows as one address.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].entry.mac.empty())
      by_mac[rows[i].entry.mac].push_back(i);
    const std::string address = new_address(rows[i]);
    if (!address.empty())
      by_address[address].push_back(i);
  }
  for (const auto& [mac, indexes] : by_mac) {
    if (indexes.size() > 1) {
      for (std::size_t i : indexes)
        rows[i].problems.push_back("camera listed more than once");
    }
  }
  for (const auto& [address, indexes] : by_address) {
    if (indexes.size() < 2)
      continue;
    // Each row names the others: if A, B and C share an address, the message of A ends in "B, C".
    for (std::size_t i : indexes) {
      std::string others;
      for (std::size_t j : indexes) {
        if (j != i)
          others += (others.empty() ? "" : ", ") + rows[j].entry.mac;
      }
      rows[i].problems.push_back("address " + address + " is also planned for " + others);
    }
  }

  // An address that another camera answers with now: a conflict unless that
  // camera is given another address earlier in the plan.
  std::map<std::string, std::size_t> row_of_mac;
  // emplace keeps the first row of a MAC that is listed twice.
  for (std::size_t i = 0; i < rows.size(); ++i)
    row_of_mac.emplace(rows[i].entry.mac, i);
  // Rows are applied in order, so the order decides. Say A holds .10 and B holds .11. With B to
  // .12 in row 0 and A to .11 in row 1, the address is free in time. With the rows the other way
  // round, A is refused. In a swap, the earlier row is refused.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string address = new_address(rows[i]);
    if (address.empty())
      continue;
    for (const auto& camera : cameras) {
      const std::string mac = camera.GetMacText();
      if (mac == rows[i].entry.mac)
        continue;
      const auto held =
          CDeviceOperation::NormalizeAddressText(MakeAddressText(camera.GetAddress()));
      if (held != address)
        continue;
      const auto mover = row_of_mac.find(mac);
      // A move to DHCP also counts as leaving the address, since new_address is empty for it.
      const bool moves_first = mover != row_of_mac.end() && mover->second < i &&
                               new_address(rows[mover->second]) != address;
      if (!moves_first) {
        rows[i].problems.push_back("address " + address + " is in use by camera " + mac);
        break;
      }
    }
  }
}

}  // namespace

std::optional<std::string> CheckCredentials(const std::string& user, const std::string& password) {
  DeviceStruct setting;
  setting.macAddress = "00-00-00-00-00-00";
  setting.adminName = user;
  setting.adminPassword = password;
  setting.useDhcp = true;
  setting.dnsAuto = true;
  setting.port80 = true;
  const int code = CDeviceOperation().CheckTypedSetting(setting, false);
  comlib::wipe_text(setting.adminPassword);
  if (code == SETTING_OK)
    return std::nullopt;
  return message_of(code);
}

// Gives one row per entry in the same order, which check_whole_plan takes as the order of sending.
std::vector<PlanRow> CheckPlan(const std::vector<PlanEntry>& entries,
                               const std::vector<CDeviceEntry>& cameras,
                               const PlanCheckOptions& options) {
  std::vector<PlanRow> rows;
  rows.reserve(entries.size());
  for (const auto& entry : entries)
    rows.push_back(check_row(entry, cameras, options));
  check_whole_plan(rows, cameras);
  // The record to send carries the real name; the password is added when sending.
  for (auto& row : rows)
    row.setting.adminName = options.user;
  return rows;
}

bool HasProblems(const std::vector<PlanRow>& rows) {
  for (const auto& row : rows) {
    if (!row.problems.empty())
      return true;
  }
  return false;
}

}  // namespace lorvane::cli
