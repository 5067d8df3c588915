#include "app/inet_address.h"

#include <arpa/inet.h>

#include <cstdio>

std::uint32_t InetAddr(const std::string& text) {
  // inet_aton would stop at the first NUL; a text with one inside is not an address.
  if (text.find('\0') != std::string::npos)
    return NO_ADDRESS;
  return ::inet_addr(text.c_str());
}

std::string InetNtoa(std::uint32_t network_order) {
  const std::uint32_t v = ntohl(network_order);
  char dotted[16];
  std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", v >> 24 & 0xff, v >> 16 & 0xff, v >> 8 & 0xff,
                v & 0xff);
  return dotted;
}

std::uint32_t AddressValue(const std::string& text) {
  return ntohl(InetAddr(text));
}

std::string NetworkAddressText(const std::string& address, const std::string& mask) {
  return InetNtoa(InetAddr(address) & InetAddr(mask));
}
