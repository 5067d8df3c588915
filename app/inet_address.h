// Dotted IPv4 texts and their numeric values, with the sockets conversion's rules:
// short forms (1.2 is 1.0.0.2), octal and hexadecimal pieces (010 is 8), and the
// all-ones value standing for "no address" (so 255.255.255.255 is no address).
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint32_t NO_ADDRESS = 0xffffffffU;

// The address in network byte order, or NO_ADDRESS when the text is not one.
std::uint32_t InetAddr(const std::string& text);

// Dotted decimal without leading zeros of an address in network byte order.
std::string InetNtoa(std::uint32_t network_order);

// The numeric value in host byte order (NO_ADDRESS for a text that is not an address).
std::uint32_t AddressValue(const std::string& text);

// Address AND mask, both converted as above, written back in dotted decimal.
std::string NetworkAddressText(const std::string& address, const std::string& mask);
