// The camera protocol's messages: one datagram each, 0x02, fields "KEY:VALUE"
// each ended by 0xFF, then 0x03. Builders for the four requests, the enquiry-reply
// parser, the answer matcher and the MAC text forms. No I/O here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "comlib/datetime_matchers.h"
#include "discovery/device_info.h"
#include "discovery/network_setting.h"

namespace unsi_vexo {

inline constexpr std::uint8_t frame_start = 0x02;
inline constexpr std::uint8_t field_end = 0xFF;
inline constexpr std::uint8_t frame_end = 0x03;
// Enquiry replies are accepted only below this size; it is also the receive buffer.
inline constexpr std::size_t max_datagram = 1024;
inline constexpr std::size_t answer_size = 24;

inline constexpr int answer_ack = 0;
inline constexpr int answer_nak = 1;
inline constexpr int answer_other = 2;

// Six two-digit hexadecimal numbers joined by "-", lower case unless upper is set.
std::string mac_text(const std::uint8_t mac[6], bool upper = false);

// The MAC text a request to a camera of model carries: upper case for models
// whose name begins with "PLR", lower case for every other.
std::string request_mac_text(const std::uint8_t mac[6], const std::string& model);

// Splits text at "-" (adjacent separators count as one); six parts of at most 255
// each are required. mac is zeroed first and keeps the bytes converted before a bad
// part. Returns true when all six converted.
bool read_mac_text(const std::string& text, std::uint8_t mac[6]);

// The 14-byte enquiry: 0x02 "ENQ:allinfo" 0xFF 0x03.
std::string build_enquiry();

// The network-setting request for setting, with SETMAC carrying mac. Returns 0 and
// fills out, or 10305 (out is then left untouched) when the setting is incomplete or
// inconsistent.
int build_network_request(const unsi::network_setting& setting, const std::string& mac,
                          std::string& out);

// SETMAC, REBOOT:ON, IDPASS.
std::string build_reboot_request(const std::string& mac, const std::string& user,
                                 const std::string& password);

// SETMAC, TIME (YYMMDDHHMMSSW of local, year counted from 2000), TIMEZONE,
// DTFORMAT:ymd. Returns 0, or 10305 when the time cannot be formatted.
int build_time_request(const std::string& mac, const comlib::datetime& local,
                       std::int64_t time_zone, std::string& out);

// Reads an enquiry reply into out (reset first). False when the framing is wrong:
// first byte not 0x02, last byte not 0x03, or size not below 1024.
bool parse_reply(const std::uint8_t* data, std::size_t size, unsi::device_info& out);

// What the searches list: a well-formed reply (parse_reply) whose MAC field is
// there and reads whole (read_mac_text). Without a readable MAC a datagram is no
// camera, whatever else it carries.
bool read_camera_reply(const std::uint8_t* data, std::size_t size, unsi::device_info& out);

// Classifies an answer to a request for mac_text: 0 "ACK:", 1 "NAK:", 2 anything
// else. The comparison ignores case.
int match_answer(const std::uint8_t* data, std::size_t size, const std::string& mac_text);

}  // namespace unsi_vexo
