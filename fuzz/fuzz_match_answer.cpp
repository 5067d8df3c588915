// Answer classification on arbitrary datagrams, against a plain restatement of the
// answer layout: 0x02, "ACK:" or "NAK:", the 17-character MAC text, 0xFF, 0x03.
#include <cstddef>
#include <cstdint>
#include <string>

#include "discovery/vexo/messages.h"
#include "fuzz/fuzz_check.h"

namespace {

using lorvane_fuzz::require;

char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(const std::uint8_t* data, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (fold(static_cast<char>(data[i])) != fold(text[i])) {
      return false;
    }
  }
  return true;
}

int expected_answer(const std::uint8_t* data, std::size_t size, const std::string& mac) {
  if (size < 24 || data[0] != 0x02 || data[22] != 0xFF || data[23] != 0x03) {
    return 2;
  }
  if (equal_ignoring_case(data + 1, "ACK:" + mac)) {
    return 0;
  }
  if (equal_ignoring_case(data + 1, "NAK:" + mac)) {
    return 1;
  }
  return 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fixed target, and one taken from the datagram itself (lower-cased, as the
  // module writes it) so that matching answers are common.
  std::string macs[2] = {"00-1a-2b-3c-4d-5e", ""};
  if (size >= 22) {
    for (std::size_t i = 5; i < 22; ++i) {
      macs[1] += fold(static_cast<char>(data[i]));
    }
  } else {
    macs[1] = "ff-ff-ff-ff-ff-ff";
  }
  for (const std::string& mac : macs) {
    require(unsi_vexo::match_answer(data, size, mac) == expected_answer(data, size, mac));
  }
  return 0;
}
