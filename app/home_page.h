// Operations that reach outside the program: a camera's home page in the browser,
// and one ICMP echo that tells whether an address is free.
#pragma once

#include <functional>
#include <string>

// "http://" + address, with ":" + port unless the port text is empty or "80".
std::string HomePageUrl(const std::string& address, const std::string& port);

// Opens the home page in the desktop's browser; the outcome is not looked at.
void OpenHomePage(const std::string& address, const std::string& port);

// True when nobody answered one echo within 1 s: no reply, an error report such
// as unreachable, or no route to the address. Not free: exactly one reply, an
// address that cannot be converted, and no ICMP socket to ask with.
bool PingAddressFree(const std::string& address);

// Decides whether an address is free; tests put a recording stand-in here.
using PingProbe = std::function<bool(const std::string& address)>;

// The address in canonical dotted form when it may be given to a camera: not a .0 or
// .255 address, in the gateway's network when a gateway is given, and free. Empty
// otherwise. The forms without a probe use PingAddressFree.
std::string CheckCandidateAddress(const std::string& address, const std::string& mask);
std::string CheckCandidateAddress(const std::string& address, const std::string& gateway,
                                  const std::string& mask);
std::string CheckCandidateAddress(const PingProbe& probe, const std::string& address,
                                  const std::string& mask);
std::string CheckCandidateAddress(const PingProbe& probe, const std::string& address,
                                  const std::string& gateway, const std::string& mask);
