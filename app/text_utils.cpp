/*
 * Turns addresses, string-table entries and typed numbers into the forms the program shows or
 * checks, and tests dotted IPv4 addresses and subnet masks. The two Format functions build the
 * whole text first and pass it to finish, which decides whether it fits the caller's buffer. The
 * two Make functions call them with a local buffer and put a fallback value in place of a failure.
 * Both dotted-text tests cut their input with SplitText. Nothing is kept between calls except the
 * one string behind EmptyText.
 */
#include "app/text_utils.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "comlib/number_prefix.h"
#include "res/strings/string_table.h"

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

namespace {

// Ample for the longest text formatted here, a full IPv6 address of 39 characters and its NUL.
constexpr std::size_t kTextBufferSize = 128;

// Sets the length before the size test, so a caller can learn the size from a short buffer and
// call again. A text that does not fit is not copied in part.
int finish(const std::string& text, char* buffer, std::size_t size, std::size_t* length) {
  *length = text.size() + 1;
  if (size < text.size() + 1)
    return TEXT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return TEXT_WRITTEN;
}

// Shortens the first run of zero groups, not the longest: 2001:db8:0:0:1:0:0:1 gives
// 2001:db8::1:0:0:1. A separator is written only when the next group is, because only then is it
// known whether it must be ":" or "::".
std::string ipv6_text(const std::uint8_t* bytes) {
  char piece[8];
  std::string out;
  bool replaced = false;
  bool all_zero = true;
  int pending = 0;  // compressible zero groups since the last written group
  for (int g = 0; g < 8; ++g) {
    const std::uint8_t high = bytes[2 * g];
    const std::uint8_t low = bytes[2 * g + 1];
    const bool zero = high == 0 && low == 0;
    if (!zero)
      all_zero = false;
    // After one "::" later zero groups are written as 0, since a second "::" would make the
    // address ambiguous.
    const bool compressible = zero && !replaced;
    if (g > 0 && !compressible) {
      if (pending > 0) {
        out += "::";
        replaced = true;
      } else {
        out += ":";
      }
    }
    if (compressible) {
      ++pending;
      continue;
    }
    pending = 0;
    if (high != 0) {
      // The low byte is padded to two digits when a high byte precedes it: 01 05 must read 105,
      // not 15.
      std::snprintf(piece, sizeof piece, "%x%02x", high, low);
    } else {
      std::snprintf(piece, sizeof piece, "%x", low);
    }
    out += piece;
  }
  // Tested before pending, which is 8 in this case too.
  if (all_zero) {
    out += "::";
  } else if (pending > 0) {
    out += "::0";
  }
  return out;
}

}  // namespace

std::string LoadTextById(int number) {
  const auto text = lorvane::res::find_string(number);
  return text ? std::string(*text) : std::string();
}

long long LeadingNumber(std::string_view text) {
  const comlib::number_prefix prefix = comlib::scan_number_prefix(text);
  long long value = 0;
  for (const char digit : prefix.digits) {
    value = value * 10 + (digit - '0');
    // Tested after each digit, so value is at most INT_MAX before the next multiplication and
    // cannot overflow long long, however long the digit run is.
    if (value > INT_MAX) {
      value = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  return prefix.negative ? -value : value;
}

std::string ControlCharactersToBlanks(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20;
    // unsigned, the bytes of UTF-8 letters stay as they are.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F)
      ch = ' ';
  }
  return out;
}

// Does not clear pieces, so callers that count them pass an empty vector. "1..2" gives "1", "" and
// "2"; an empty text gives one empty piece and false.
bool SplitText(const std::string& text, char separator, std::vector<std::string>& pieces) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != separator)
      continue;
    pieces.push_back(text.substr(start, i - start));
    start = i + 1;
    ++count;
  }
  pieces.push_back(text.substr(start));
  return count >= 1;
}

bool IsValidIPv4Text(const std::string& text) {
  if (text.empty() || text.size() > 15)
    return false;
  for (char c : text) {
    if (c != '.' && (c < '0' || c > '9'))
      return false;
  }
  std::vector<std::string> pieces;
  SplitText(text, '.', pieces);
  if (pieces.size() != 4)
    return false;
  int first = -1;
  for (const auto& piece : pieces) {
    if (piece.empty())
      return false;
    long value = 0;
    for (char c : piece)
      value = value * 10 + (c - '0');  // at most 12 digits
    if (value > 255)
      return false;
    if (first < 0)
      first = static_cast<int>(value);
  }
  return first != 0 && first != 127;
}

int IsInvalidSubnetMaskText(const std::string& text) {
  std::vector<std::string> pieces;
  if (!SplitText(text, '.', pieces))
    return 0;
  // Pieces are compared as text, so "00" or "0255" is refused although its number might do.
  static const char* const kAllowed[] = {"0",   "128", "192", "224", "240",
                                         "248", "252", "254", "255"};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    bool allowed = false;
    for (const char* a : kAllowed)
      allowed = allowed || pieces[i] == a;
    if (!allowed)
      return 1;
    const bool last = i + 1 == pieces.size();
    if (!last && pieces[i] != "255" && pieces[i + 1] != "0")
      return 1;
  }
  return 0;
}

int FormatMacText(const std::uint8_t* mac, char separator, char* buffer, std::size_t size,
                  std::size_t* length) {
  if (mac == nullptr || buffer == nullptr || length == nullptr)
    return TEXT_MISSING_ARGUMENT;
  std::string text;
  char piece[4];
  for (int i = 0; i < 6; ++i) {
    if (i > 0)
      text += separator;
    std::snprintf(piece, sizeof piece, "%02x", mac[i]);
    text += piece;
  }
  return finish(text, buffer, size, length);
}

int FormatAddressText(const unsi_address* address, char* buffer, std::size_t size,
                      std::size_t* length) {
  if (address == nullptr || buffer == nullptr || length == nullptr)
    return TEXT_MISSING_ARGUMENT;
  std::string text;
  // Any family other than IPv6 is written as IPv4 from the first four bytes.
  if (address->family == UNSI_FAMILY_IPV6) {
    text = ipv6_text(address->bytes);
  } else {
    char dotted[16];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", address->bytes[0], address->bytes[1],
                  address->bytes[2], address->bytes[3]);
    text = dotted;
  }
  return finish(text, buffer, size, length);
}

std::string MakeMacText(const std::uint8_t* mac, char separator) {
  char buffer[kTextBufferSize];
  std::size_t length = 0;
  // The 17 characters fit the buffer, so only a null mac leads to the fallback.
  if (FormatMacText(mac, separator, buffer, sizeof buffer, &length) != TEXT_WRITTEN) {
    return "00-00-00-00-00-00";
  }
  return buffer;
}

std::string MakeAddressText(const unsi_address& address) {
  char buffer[kTextBufferSize];
  std::size_t length = 0;
  if (FormatAddressText(&address, buffer, sizeof buffer, &length) != TEXT_WRITTEN)
    return {};
  return buffer;
}
