// Address and text utilities shared by the application and the settings rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "discovery/unsi_entry.h"

// Result codes of the buffer forms.
inline constexpr int TEXT_WRITTEN = 0;
inline constexpr int TEXT_MISSING_ARGUMENT = 1;
inline constexpr int TEXT_BUFFER_TOO_SMALL = 2;

// The text of a string-table number; empty when the table lacks the number.
std::string LoadTextById(int number);

// One empty text that lives as long as the program, for accessors that return a reference.
const std::string& EmptyText();

// Appends the pieces of `text` cut at every `separator` (empty pieces and the tail
// included) to `pieces`. True when at least one separator was found.
bool SplitText(const std::string& text, char separator, std::vector<std::string>& pieces);

// The text with every control character (bytes 0x00-0x1F and 0x7F: CR, LF, TAB and the
// rest) replaced by a blank, for texts that must stay one cell of one line (copied rows).
std::string ControlCharactersToBlanks(std::string_view text);

// The number at the start of a text as atoi reads it (blanks, sign, digits), held
// in range: a digit run past INT_MAX reads as INT_MAX + 1 (or its negative), so it
// can neither overflow nor pass a range check.
long long LeadingNumber(std::string_view text);

// Four dotted decimal numbers 0-255 (leading zeros allowed), 1 to 15 characters,
// the first number neither 0 nor 127.
bool IsValidIPv4Text(const std::string& text);

// 1 when a dotted text is not a contiguous subnet mask made of the usual pieces,
// 0 otherwise (a text without any dot gives 0: the IPv4 form is tested elsewhere).
int IsInvalidSubnetMaskText(const std::string& text);

// Buffer forms: on success the buffer holds the text and a NUL and `*length` is the
// text length plus one; when the buffer is too small only `*length` is set, to the
// size needed.
int FormatMacText(const std::uint8_t* mac, char separator, char* buffer, std::size_t size,
                  std::size_t* length);
int FormatAddressText(const unsi_address* address, char* buffer, std::size_t size,
                      std::size_t* length);

// Six two-digit lower-case hexadecimal numbers; "00-00-00-00-00-00" on failure.
std::string MakeMacText(const std::uint8_t* mac, char separator = '-');

// Dotted decimal for IPv4, compressed hexadecimal for IPv6 (family 2); empty on failure.
std::string MakeAddressText(const unsi_address& address);
