// Result codes of the module operations.
#pragma once

namespace unsi {

// Zero is success. Reboot, network and time each have a block of three codes ending in 01 refused,
// 02 timeout and 03 no answer, so a range test on the time block would also catch
// result_bad_request.
inline constexpr int result_ok = 0;
inline constexpr int result_no_module = 10001;
inline constexpr int result_bind_failed = 10003;
inline constexpr int result_reboot_refused = 10101;
inline constexpr int result_reboot_timeout = 10102;
inline constexpr int result_reboot_no_answer = 10103;
inline constexpr int result_network_refused = 10201;
inline constexpr int result_network_timeout = 10202;
inline constexpr int result_network_no_answer = 10203;
inline constexpr int result_time_refused = 10301;
inline constexpr int result_time_timeout = 10302;
inline constexpr int result_time_no_answer = 10303;
inline constexpr int result_bad_request = 10305;

}  // namespace unsi
