/*
 * Builds the set of simulated cameras and indexes it by MAC so that a request can be matched to
 * its camera. Both factories start each camera in generated, which derives its values from the
 * options and its position in the list; the JSON path then overwrites the keys an entry has. Both
 * hand the result to add, which keeps the vector and the MAC index in step and refuses duplicates.
 * Bad input is reported as std::invalid_argument, and JSON library exceptions are converted to it.
 */
#include "tools/camsim/fleet.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace camsim {

namespace {

// Packs the six bytes, first byte highest, into the low 48 bits: 02-4c-56-00-00-01 becomes
// 0x024c56000001. Distinct MACs therefore never share a key.
std::uint64_t mac_key(const Mac& mac) {
  std::uint64_t key = 0;
  for (auto byte : mac)
    key = (key << 8) | byte;
  return key;
}

// what is the option or JSON key to name in the message, so the user can tell which of several
// addresses was refused.
std::uint32_t need_ipv4(const std::string& text, const char* what) {
  const auto value = parse_ipv4(text);
  if (!value)
    throw std::invalid_argument(std::string(what) + ": not an IPv4 address: " + text);
  return *value;
}

// Accepts "-" and ":" as separators. "02-4c-56" is cut at offsets 0, 3 and 6; the last part has no
// separator after it, so substr takes the rest.
std::vector<std::uint8_t> parse_prefix(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find_first_of("-:", at);
    const std::string part = text.substr(at, end == std::string::npos ? end : end - at);
    // Checking for exactly two hex digits first means stoul cannot throw and its result fits a
    // byte. An empty part, as in "02--4c", fails the size test.
    if (part.size() != 2 || !std::isxdigit(static_cast<unsigned char>(part[0])) ||
        !std::isxdigit(static_cast<unsigned char>(part[1]))) {
      throw std::invalid_argument("--mac-prefix: expected hex pairs like 02-4c-56: " + text);
    }
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(part, nullptr, 16)));
    if (end == std::string::npos)
      break;
    at = end + 1;
  }
  // Empty text skips the loop and is caught here. Five bytes is the limit because the last byte
  // must stay free for the camera number.
  if (bytes.empty() || bytes.size() > 5) {
    throw std::invalid_argument("--mac-prefix: one to five bytes expected: " + text);
  }
  return bytes;
}

// Depends only on the options and i, so the same input gives the same camera on every run.
Camera generated(const FleetOptions& o, int i) {
  Camera camera;
  const auto prefix = parse_prefix(o.mac_prefix);
  const std::size_t free_bytes = 6 - prefix.size();
  const std::uint64_t number = static_cast<std::uint64_t>(i) + 1;
  // Any bits left above the free bytes mean the number does not fit. With a five-byte prefix one
  // byte is free: number 255 passes, while 256 >> 8 is 1 and throws instead of repeating a MAC.
  if (free_bytes < 8 && (number >> (8 * free_bytes)) != 0) {
    throw std::invalid_argument("--mac-prefix leaves too few bytes for --count");
  }
  std::copy(prefix.begin(), prefix.end(), camera.mac.begin());
  for (std::size_t b = 0; b < free_bytes; ++b) {
    // Fills from the last byte backwards, lowest byte first. With three free bytes, i = 255 gives
    // number 256 and the ending 00-01-00.
    camera.mac[5 - b] = static_cast<std::uint8_t>(number >> (8 * b));
  }
  camera.ipv4 = need_ipv4(o.first_ip, "--first-ip") + static_cast<std::uint32_t>(i);
  camera.mask = need_ipv4(o.mask, "--mask");
  camera.gateway = need_ipv4(o.gateway, "--gateway");
  camera.dhcp = o.dhcp;
  const int port = o.http_port + i * o.http_port_step;
  // Wraps into 1 to 65535 so that port 0 is never produced: 65536 becomes 1 and 0 becomes 65535.
  // Adding 65535 after the first remainder handles negative values, which a negative step can
  // give.
  camera.http_port = static_cast<std::uint16_t>(((port - 1) % 65535 + 65535) % 65535 + 1);
  camera.model =
      o.models.empty() ? "LV-100" : o.models[static_cast<std::size_t>(i) % o.models.size()];
  camera.sends_model = !o.no_model;
  camera.version =
      o.versions.empty() ? "1.0.0" : o.versions[static_cast<std::size_t>(i) % o.versions.size()];
  char serial[16];
  std::snprintf(serial, sizeof serial, "%06d", i + 1);
  camera.serial = o.serial_prefix + serial;
  camera.admin_user = o.admin_user;
  camera.admin_password = o.admin_password;
  // A negative count selects every camera, 0 selects none, and 2 selects cameras 0 and 1.
  camera.selected = o.selected_count < 0 || i < o.selected_count;
  return camera;
}

// An absent key leaves out as generated set it. A value of the wrong type makes get throw a
// library exception, which from_json reports with the camera's index.
template <typename T>
void take(const nlohmann::json& j, const char* key, T& out) {
  if (j.contains(key))
    out = j.at(key).get<T>();
}

// Starts from the generated camera, so the position i still decides each value the entry leaves
// out, even when earlier entries set their own.
Camera from_json_camera(const nlohmann::json& j, const FleetOptions& o, int i) {
  Camera camera = generated(o, i);
  if (j.contains("mac")) {
    const auto mac = parse_mac(j.at("mac").get<std::string>());
    if (!mac)
      throw std::invalid_argument("camera " + std::to_string(i) + ": bad mac");
    camera.mac = *mac;
  }
  if (j.contains("ip"))
    camera.ipv4 = need_ipv4(j.at("ip").get<std::string>(), "ip");
  if (j.contains("mask"))
    camera.mask = need_ipv4(j.at("mask").get<std::string>(), "mask");
  if (j.contains("gateway")) {
    camera.gateway = need_ipv4(j.at("gateway").get<std::string>(), "gateway");
  }
  take(j, "dhcp", camera.dhcp);
  if (j.contains("http_port")) {
    // A whole number read as such: a huge or fractional one is refused, not converted.
    const auto& port = j.at("http_port");
    // The type test must come first: it turns away negative numbers and quoted text before get
    // reads the value as unsigned.
    if (!port.is_number_unsigned() || port.get<std::uint64_t>() < 1 ||
        port.get<std::uint64_t>() > 65535)
      throw std::invalid_argument("http_port: a whole number from 1 to 65535");
    camera.http_port = static_cast<std::uint16_t>(port.get<std::uint64_t>());
  }
  if (j.contains("model") && j.at("model").is_null()) {
    camera.sends_model = false;  // null: the reply has no MODEL field at all
  } else if (j.contains("model")) {
    camera.model = j.at("model").get<std::string>();
    // A model given here is sent even when the no_model option is on.
    camera.sends_model = true;
  }
  take(j, "serial", camera.serial);
  take(j, "version", camera.version);
  take(j, "dns_auto", camera.dns_auto);
  take(j, "dns", camera.dns);
  if (camera.dns.size() > 4)
    throw std::invalid_argument("dns: at most four servers");
  take(j, "admin_user", camera.admin_user);
  take(j, "admin_password", camera.admin_password);
  take(j, "mute_commands", camera.mute_commands);
  take(j, "refuse_commands", camera.refuse_commands);
  take(j, "keep_settings", camera.keep_settings);
  take(j, "selected", camera.selected);
  if (j.contains("silent_after"))
    camera.silent_after = j.at("silent_after").get<double>();
  if (j.contains("reply")) {
    camera.reply = parse_reply_mode(j.at("reply").get<std::string>());
    if (!camera.reply)
      throw std::invalid_argument("reply: unicast, broadcast or both");
  }
  if (j.contains("extra")) {
    // An array of [key, value] pairs keeps order and repeats; an object is also accepted.
    const auto& extra = j.at("extra");
    if (extra.is_array()) {
      for (const auto& pair : extra) {
        camera.extra.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
      }
    } else {
      // The library keeps object members sorted by key, so fields given this way follow key order,
      // not file order.
      for (const auto& [key, value] : extra.items()) {
        camera.extra.emplace_back(key, value.get<std::string>());
      }
    }
  }
  return camera;
}

}  // namespace

Fleet Fleet::from_options(const FleetOptions& options) {
  if (options.count < 1 || options.count > 1'000'000) {
    throw std::invalid_argument("--count: 1 to 1000000");
  }
  Fleet fleet;
  fleet.cameras_.reserve(static_cast<std::size_t>(options.count));
  for (int i = 0; i < options.count; ++i)
    fleet.add(generated(options, i));
  return fleet;
}

Fleet Fleet::from_json(const std::string& text, const FleetOptions& options) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("JSON: ") + e.what());
  }
  // Points into document, which stays alive and unchanged while the entries are read.
  const nlohmann::json* list = &document;
  if (document.is_object()) {
    if (!document.contains("cameras"))
      throw std::invalid_argument("JSON: no \"cameras\" array");
    list = &document.at("cameras");
  }
  if (!list->is_array() || list->empty()) {
    throw std::invalid_argument("JSON: \"cameras\" must be a non-empty array");
  }
  Fleet fleet;
  int i = 0;
  try {
    for (const auto& entry : *list)
      fleet.add(from_json_camera(entry, options, i++));
  } catch (const nlohmann::json::exception& e) {
    // i was already incremented when the entry was read, so i - 1 is the failing camera, counted
    // from 0. Exceptions of type std::invalid_argument pass by this handler with their own text.
    throw std::invalid_argument("JSON camera " + std::to_string(i - 1) + ": " + e.what());
  }
  return fleet;
}

void Fleet::add(Camera camera) {
  const auto key = mac_key(camera.mac);
  // Stores an index, not a pointer, because push_back may move the cameras. Emplacing first means
  // a duplicate throws before the vector changes.
  if (!by_mac_.emplace(key, cameras_.size()).second) {
    throw std::invalid_argument("two cameras share the MAC " + mac_text(camera.mac));
  }
  cameras_.push_back(std::move(camera));
}

// Returns nullptr both for text that is not a MAC and for an unknown one. The index holds the MAC
// from the time of add, so changing a camera's mac afterwards would leave it under the old key.
Camera* Fleet::find(std::string_view text) {
  const auto mac = parse_mac(text);
  if (!mac)
    return nullptr;
  const auto it = by_mac_.find(mac_key(*mac));
  return it == by_mac_.end() ? nullptr : &cameras_[it->second];
}

}  // namespace camsim
