/*
 * Registers options that several commands can take and turns their text into checked values after
 * parsing. The Add functions bind each option to a variable the caller owns, which must outlive
 * the parse. NicOf and MacOf then convert the text and throw UsageProblem when it does not fit.
 */
#include "tools/cli/command.h"

#include "tools/cli/setting_options.h"

namespace lorvane::cli {

CLI::Option* AddNicOption(CLI::App& command, std::string& nic) {
  return command
      .add_option("--nic", nic, "IPv4 address of the adapter to use (default: every adapter)")
      ->type_name("ADDR");
}

CLI::Option* AddMacOption(CLI::App& command, std::string& mac) {
  return command.add_option("--mac", mac, "The camera's MAC address")->required()->type_name("MAC");
}

CLI::Option* AddUserOption(CLI::App& command, std::string& user) {
  return command.add_option("--user", user, "Administrator name")->required()->type_name("NAME");
}

CLI::Option* AddPasswordStdinOption(CLI::App& command, bool& password_stdin) {
  return command.add_flag("--password-stdin", password_stdin,
                          "Read the password from the first line of standard input");
}

unsi_address NicOf(const std::string& text) {
  // The text is empty when --nic was not given; the all-zero address then stands for every
  // adapter.
  if (text.empty())
    return unsi_address{UNSI_FAMILY_IPV4, {}};
  const auto nic = NicArgument(text);
  if (!nic)
    throw UsageProblem{"--nic: not an IPv4 address: " + text};
  return *nic;
}

std::string MacOf(const std::string& text) {
  const auto mac = MacArgument(text);
  if (!mac)
    throw UsageProblem{"--mac: six two-digit hexadecimal numbers joined by \"-\": " + text};
  return *mac;
}

}  // namespace lorvane::cli
