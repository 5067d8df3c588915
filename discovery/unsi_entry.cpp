#include "discovery/unsi_entry.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "comlib/wipe_text.h"
#include "discovery/entry_records.h"
#include "discovery/local_async_host.h"
#include "discovery/notices.h"
#include "discovery/unsi.h"

namespace {

// Created during static initialisation, before the application's own start-up.
unsi::local_async_host process_host;

// Serialises the camera commands.
std::mutex setting_lock;

// Only the IPv6 family is refused. A record with family 0 passes too, and ipv4_of then marks its
// address as IPv4.
bool usable_nic(const unsi_address* nic) {
  return nic != nullptr && nic->family != UNSI_FAMILY_IPV6;
}

unsi::ip_address ipv4_of(const unsi_address& nic) {
  unsi::ip_address address = unsi::from_entry(nic);
  address.family = unsi::family_ipv4;
  return address;
}

// The camera module, or null when there is none (or the framework could not be made).
std::shared_ptr<unsi::dm> builtin_module() {
  try {
    return unsi::instance()->find_module(unsi::builtin_module_id());
  } catch (...) {
    // When creating the framework throws, its once flag stays unset, so a later call tries again.
    return nullptr;
  }
}

// The length decides, not a terminator, so a NUL inside the text is kept. A null pointer may come
// with length 0 and is then never read.
std::string text_of(const char* text, std::size_t length) {
  return length == 0 ? std::string() : std::string(text, length);
}

}  // namespace

int unsi_start_search(const unsi_address* nic, unsi_device_callback on_found, void* found_user,
                      unsi_device_callback on_updated, void* updated_user,
                      unsi_device_callback on_lost, void* lost_user,
                      unsi_changed_callback on_changed, void* changed_user) {
  return process_host.start_search(nic, on_found, found_user, on_updated, updated_user, on_lost,
                                   lost_user, on_changed, changed_user);
}

int unsi_stop_search() {
  return process_host.stop_search();
}

int unsi_get_search_counters(unsi_adapter_counters* out, int capacity, std::uint64_t* cycles) {
  unsi::search_counters counts;
  process_host.impl().counters(counts);
  if (cycles != nullptr) {
    *cycles = counts.cycles;
  }
  // The return value counts every adapter, not the entries copied: with 3 adapters and capacity 2,
  // out[0] and out[1] are filled and 3 is returned. A null out just asks for the number.
  const int total = static_cast<int>(counts.adapters.size());
  for (int i = 0; out != nullptr && i < total && i < capacity; ++i) {
    unsi::to_entry(counts.adapters[static_cast<std::size_t>(i)], out[i]);
  }
  return total;
}

int unsi_search_once(const unsi_address* nic, int timeout_seconds, unsi_device_callback on_device,
                     void* user, unsi_adapter_counters* counters, int capacity, int* adapters) {
  // Set before the checks, so that a refused request also leaves a count of 0.
  if (adapters != nullptr) {
    *adapters = 0;
  }
  if (!usable_nic(nic)) {
    return UNSI_BAD_REQUEST;
  }
  // The module calls this between two receives: it only keeps a copy, so that a
  // burst of replies finds the sockets read again at once.
  std::deque<unsi::device_info> answers;
  // A lambda without captures; the queue reaches it through the user pointer.
  const auto keep = [](const unsi::device_info& info, void* to) {
    static_cast<std::deque<unsi::device_info>*>(to)->push_back(info);
    return true;
  };
  const unsi::ip_address address = ipv4_of(*nic);
  // The framework's search has no place for counts, so a caller who wants them is served by the
  // module's counted_search instead.
  const bool counting = counters != nullptr || adapters != nullptr;
  unsi::search_counters counts;
  int code = unsi::result_no_module;
  try {
    if (counting) {
      if (const std::shared_ptr<unsi::dm> module = builtin_module()) {
        code = module->counted_search(keep, &answers, address, timeout_seconds, counts);
      }
    } else {
      code = unsi::instance()->search(keep, &answers, unsi::builtin_module_id(), address,
                                      timeout_seconds);
    }
  } catch (...) {
    // Answers kept before the exception stay in the queue and are still handed out below, although
    // the status reports a failure.
    code = unsi::result_no_module;
  }
  const int total = static_cast<int>(counts.adapters.size());
  for (int i = 0; counters != nullptr && i < total && i < capacity; ++i) {
    unsi::to_entry(counts.adapters[static_cast<std::size_t>(i)], counters[i]);
  }
  if (adapters != nullptr) {
    *adapters = total;
  }
  if (on_device != nullptr) {
    // One record is reused for all answers, so a callback must copy what it wants to keep.
    auto device = std::make_unique<unsi_device>();
    while (!answers.empty()) {
      unsi::to_entry(answers.front(), *device);
      // The answer is removed before the callback runs, so a throw moves on to the next camera and
      // the queue shrinks as it is delivered.
      answers.pop_front();
      try {
        on_device(device.get(), user);
      } catch (...) {
        // Only this camera is lost, as in the live search.
      }
    }
  }
  return unsi::status_of(code);
}

int unsi_find_device(const unsi_address* nic, const std::uint8_t mac[6], int timeout_seconds,
                     unsi_device* out) {
  if (!usable_nic(nic) || mac == nullptr || out == nullptr) {
    return UNSI_BAD_REQUEST;
  }
  try {
    const std::shared_ptr<unsi::dm> module = builtin_module();
    // A missing module and an exception give the same status; a timeout means the module ran
    // without finding the camera.
    if (!module) {
      return UNSI_NO_USABLE_ANSWER;
    }
    unsi::device_info info;
    if (!module->find_device(ipv4_of(*nic), mac, timeout_seconds, info)) {
      return UNSI_TIMEOUT;
    }
    // *out is written only here, so the caller's record is unchanged when no camera was found.
    unsi::to_entry(info, *out);
    return UNSI_OK;
  } catch (...) {
    return UNSI_NO_USABLE_ANSWER;
  }
}

int unsi_set_network(const unsi_address* nic, const unsi_network_setting* setting) {
  std::lock_guard<std::mutex> guard(setting_lock);
  if (!usable_nic(nic) || setting == nullptr) {
    return UNSI_BAD_REQUEST;
  }
  unsi::network_setting internal = unsi::from_entry(*setting);
  int result = unsi::result_network_no_answer;
  try {
    result = unsi::instance()->set_network(unsi::builtin_module_id(), ipv4_of(*nic), internal);
  } catch (...) {
    result = unsi::result_network_no_answer;
  }
  // The request's copy of the password leaves nothing behind.
  comlib::wipe_text(internal.password);
  return unsi::status_of(result);
}

int unsi_reboot(const unsi_address* nic, const unsi_reboot_request* request) {
  std::lock_guard<std::mutex> guard(setting_lock);
  if (!usable_nic(nic) || request == nullptr ||
      (request->user == nullptr && request->user_length != 0) ||
      (request->password == nullptr && request->password_length != 0)) {
    return UNSI_BAD_REQUEST;
  }
  unsi::network_setting setting;
  int result = unsi::result_reboot_no_answer;
  try {
    std::memcpy(setting.mac, request->mac, 6);
    setting.user = text_of(request->user, request->user_length);
    // Copied in place: a moved short text would leave its characters in the temporary.
    if (request->password_length != 0)
      setting.password.assign(request->password, request->password_length);
    result = unsi::instance()->reboot(unsi::builtin_module_id(), ipv4_of(*nic), setting);
  } catch (...) {
    result = unsi::result_reboot_no_answer;
  }
  // The request's copy of the password leaves nothing behind.
  comlib::wipe_text(setting.password);
  return unsi::status_of(result);
}

int unsi_set_time(const unsi_address* nic, const unsi_time_setting* setting) {
  std::lock_guard<std::mutex> guard(setting_lock);
  if (!usable_nic(nic) || setting == nullptr) {
    return UNSI_BAD_REQUEST;
  }
  unsi::time_setting internal;
  // Time and zone are passed on unchanged; no conversion happens at this level.
  std::memcpy(internal.mac, setting->mac, 6);
  internal.time = setting->time;
  internal.time_zone = setting->time_zone;
  try {
    return unsi::status_of(
        unsi::instance()->set_time(unsi::builtin_module_id(), ipv4_of(*nic), internal));
  } catch (...) {
    return unsi::status_of(unsi::result_time_no_answer);
  }
}

int unsi_get_adapters(unsi_adapter* out, int capacity) {
  std::vector<unsi::adapter_info> adapters;
  try {
    // A failure is kept apart from an empty list: -1 against 0.
    if (unsi::instance()->get_adapters(adapters) < 0) {
      return -1;
    }
  } catch (...) {
    return -1;
  }
  const int total = static_cast<int>(adapters.size());
  for (int i = 0; out != nullptr && i < total && i < capacity; ++i) {
    unsi::to_entry(adapters[static_cast<std::size_t>(i)], out[i]);
  }
  return total;
}

int unsi_tie_to_adapter(int fd, const char* adapter_name) {
  if (adapter_name == nullptr) {
    // No system call has failed here, so errno is set by hand to keep the promise that -1 comes
    // with a reason.
    errno = EINVAL;
    return -1;
  }
  const std::shared_ptr<unsi::dm> module = builtin_module();
  if (!module) {
    errno = ENOSYS;
    return -1;
  }
  return module->tie_socket(fd, adapter_name);
}

void unsi_request_search_receive_buffer(int fd) {
  // Without a module nothing happens, and the socket keeps the buffer it has.
  if (const std::shared_ptr<unsi::dm> module = builtin_module()) {
    module->request_search_buffer(fd);
  }
}

unsi_unicast_only_callback unsi_set_unicast_only_handler(unsi_unicast_only_callback handler) {
  return unsi::set_unicast_only_handler(handler);
}
