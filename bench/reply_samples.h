// Enquiry replies as cameras send them, for the benchmarks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lorvane::bench {

// A typical reply: the fields a camera sends, about 230 bytes.
inline std::vector<std::uint8_t> sample_reply(unsigned number) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "02-4c-56-%02x-%02x-%02x", (number >> 16) & 0xFF,
                (number >> 8) & 0xFF, number & 0xFF);
  const std::string fields[] = {
      std::string("MAC:") + mac,
      "IPADR:10." + std::to_string((number >> 16) & 0xFF) + "." +
          std::to_string((number >> 8) & 0xFF) + "." + std::to_string(number & 0xFF),
      "MASK:255.255.0.0",
      "GATEWAY:10.0.0.1",
      "DHCP:OFF",
      "WEBPORT:80",
      "MODEL:LV-200",
      "SERIAL:SN" + std::to_string(100000 + number),
      "SOFTVERSION:1.0.0",
      "DNSAUTO:OFF",
      "DNS1:10.0.0.53",
      "DNS2:10.0.0.54",
  };
  std::vector<std::uint8_t> out{0x02};
  for (const auto& f : fields) {
    out.insert(out.end(), f.begin(), f.end());
    out.push_back(0xFF);
  }
  out.push_back(0x03);
  return out;
}

}  // namespace lorvane::bench
