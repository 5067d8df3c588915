// lorvane-camsim: answers the camera discovery and setting protocol for any
// number of simulated cameras. Run it only inside a network namespace of its own
// (scripts/netns-lab): it answers broadcasts.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/camsim/datagram_log.h"
#include "tools/camsim/simulator.h"

namespace {

constexpr const char* kDescription =
    "lorvane-camsim: simulated network cameras for Lorvane.\n"
    "Listens on UDP port 2380 on every interface (or --interface) and answers the\n"
    "enquiry with one reply per camera, and network-setting, reboot and time\n"
    "requests addressed to one of its MAC texts with ACK or NAK. Answers leave\n"
    "through the interface the request came in on.\n"
    "Signals: SIGUSR1 silences the selected cameras, SIGUSR2 changes their reply\n"
    "(SOFTVERSION gains a revision suffix), SIGHUP wakes every camera,\n"
    "SIGTERM/SIGINT end the program.\n"
    "It answers broadcasts: run it only inside a network namespace of its own.";

// Shown below the option list by --help. The keys are the ones from_json_camera reads; nothing
// ties the two together, so a key added there has to be added here by hand.
constexpr const char* kJsonHelp =
    "JSON file: {\"cameras\": [ {...}, ... ]} or a bare array. Per camera, every key\n"
    "optional (missing ones come from the options): mac, ip, mask, gateway, dhcp,\n"
    "http_port, model (null: the reply has no MODEL field), serial, version,\n"
    "dns_auto, dns (up to 4 texts), admin_user, admin_password, reply\n"
    "(unicast|broadcast|both), mute_commands (answer the\n"
    "enquiry only), refuse_commands (NAK every request), keep_settings (ACK a valid\n"
    "network setting but go on answering with the old values), silent_after (seconds),\n"
    "selected (affected by signals and --silent-after), extra (further reply fields\n"
    "as [[key, value], ...] or an object).";

// Reads the whole file into memory. An empty file gives empty text, which from_json then refuses
// as invalid JSON.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  if (!in)
    throw std::invalid_argument("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Empty parts are dropped, so "a,,b" gives two entries and "," gives none, in which case generated
// uses its built-in value. Spaces around a comma stay part of the name.
std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) {
    if (!part.empty())
      parts.push_back(part);
  }
  return parts;
}

// Runs the program from option parsing to the exit summary. The setup order matters: signals are
// blocked and the socket opened before the ready file appears, so a script that waits for the file
// can send signals and datagrams at once.
int run(int argc, char** argv) {
  camsim::FleetOptions fleet_options;
  camsim::Behaviour behaviour;
  std::string cameras_file, log_file, ready_file, interface, reply = "unicast";
  // These texts are what counts for the command line: they are split after parsing and replace the
  // lists FleetOptions starts with, even when neither option is given.
  std::string models = "LV-100,LV-200,PLR-300", versions = "1.0.0";
  int port = 2380;
  double duration = 0;
  bool quiet = false;

  CLI::App app{kDescription, "lorvane-camsim"};
  app.footer(kJsonHelp);
  // capture_default_str copies the variable's present value into the help text, so defaults belong
  // in the variable and must be set before this call. The count has no check here;
  // Fleet::from_options refuses values outside 1 to 1000000.
  app.add_option("--count", fleet_options.count, "Number of cameras made from the options")
      ->capture_default_str();
  app.add_option("--first-ip", fleet_options.first_ip, "Address of the first camera; +1 each")
      ->capture_default_str();
  app.add_option("--mask", fleet_options.mask, "Subnet mask of every camera")
      ->capture_default_str();
  app.add_option("--gateway", fleet_options.gateway, "Default gateway of every camera")
      ->capture_default_str();
  // Taken as plain text here; its form and length are checked when the first camera is generated.
  app.add_option("--mac-prefix", fleet_options.mac_prefix,
                 "First 1-5 MAC bytes; the rest count from 1")
      ->capture_default_str();
  app.add_option("--models", models, "Comma-separated model names, given out in turn")
      ->capture_default_str();
  app.add_option("--versions", versions, "Comma-separated software versions, given out in turn")
      ->capture_default_str();
  app.add_option("--serial-prefix", fleet_options.serial_prefix,
                 "Serial numbers are this prefix and six digits")
      ->capture_default_str();
  // Has no range check because generated wraps the port: 70000 is reported as 4465.
  app.add_option("--http-port", fleet_options.http_port, "HTTP port of the first camera")
      ->capture_default_str();
  app.add_option("--http-port-step", fleet_options.http_port_step,
                 "Added to the HTTP port per camera")
      ->capture_default_str();
  app.add_flag("--dhcp", fleet_options.dhcp, "Cameras report DHCP on");
  app.add_flag("--no-model", fleet_options.no_model,
               "Replies leave the MODEL field out, as older firmware does");
  app.add_option("--admin-user", fleet_options.admin_user,
                 "Administrator name the cameras accept (JSON may set one per camera)")
      ->capture_default_str();
  app.add_option("--admin-password", fleet_options.admin_password,
                 "Administrator password the cameras accept (JSON may set one per camera)")
      ->capture_default_str();
  app.add_option("--cameras", cameras_file, "JSON file describing each camera (see below)")
      ->check(CLI::ExistingFile);
  app.add_option("--select", fleet_options.selected_count,
                 "Only the first N cameras are affected by signals and --silent-after "
                 "(-1 = all)")
      ->capture_default_str();
  // The range check is what lets the later cast to a 16-bit port keep the value unchanged.
  app.add_option("--port", port, "UDP port to listen on")
      ->capture_default_str()
      ->check(CLI::Range(1, 65535));
  app.add_option("--interface", interface, "Listen only on this interface (SO_BINDTODEVICE)");
  app.add_option("--reply", reply,
                 "Reply by unicast to the sender, by broadcast to the "
                 "sender's port, or both")
      ->capture_default_str()
      ->check(CLI::IsMember({"unicast", "broadcast", "both"}));
  app.add_option("--delay", behaviour.delay_ms, "Delay before every answer, in ms")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--jitter", behaviour.jitter_ms, "Random +/- spread of the reply delay, in ms")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--drop", behaviour.drop_share, "Share of enquiry replies left unsent (0..1)")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--rate", behaviour.rate, "At most this many replies per second (0 = no limit)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  // Has no lower bound, since -1 is the value for never.
  app.add_option("--silent-after", behaviour.silent_after,
                 "Selected cameras fall silent this many seconds after start (-1 = never)")
      ->capture_default_str();
  app.add_option("--reboot-silence", behaviour.reboot_silence,
                 "Seconds a camera stays silent after an accepted reboot")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", behaviour.seed, "Seed for jitter and drops")->capture_default_str();
  app.add_option("--log", log_file,
                 "Append every received datagram to this file as JSON lines (made readable by the "
                 "owner only: requests carry credentials)");
  app.add_option("--ready-file", ready_file,
                 "Write this file once the socket is bound (for scripts and tests)");
  app.add_option("--duration", duration, "End after this many seconds (0 = run until a signal)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--quiet", quiet, "No summary on exit");
  // The macro returns from run by itself for --help and for parse errors, so nothing below happens
  // in those cases. The bound variables hold the user's values only after this line.
  CLI11_PARSE(app, argc, argv);

  fleet_options.models = split_list(models);
  fleet_options.versions = split_list(versions);
  // Dereferenced without a test: the IsMember check on --reply lets through just three texts, and
  // parse_reply_mode has to know each of them. A new mode needs both places changed.
  behaviour.reply = *camsim::parse_reply_mode(reply);

  // With a JSON file the number of cameras is the length of its array and --count is not read; the
  // other fleet options still fill in the keys an entry leaves out.
  camsim::Fleet fleet = cameras_file.empty()
                            ? camsim::Fleet::from_options(fleet_options)
                            : camsim::Fleet::from_json(read_file(cameras_file), fleet_options);

  sigset_t signals;
  sigemptyset(&signals);
  // Left unblocked, each of these would by default end the process. Blocked, they stay pending
  // until signalfd hands them over, so they are handled between datagrams and not in the middle of
  // one.
  for (int s : {SIGTERM, SIGINT, SIGUSR1, SIGUSR2, SIGHUP})
    sigaddset(&signals, s);
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
    throw std::runtime_error("sigprocmask");
  // Non-blocking because the loop below reads until nothing is left; a blocking descriptor would
  // hang on the read after the last signal.
  const int signal_fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signal_fd < 0)
    throw std::runtime_error("signalfd");

  // Declared before the simulator, whose send callback holds a reference to it, so that it is
  // destroyed after the simulator.
  camsim::UdpPort udp(static_cast<std::uint16_t>(port), interface);
  std::unique_ptr<camsim::DatagramLog> log;
  if (!log_file.empty())
    log = std::make_unique<camsim::DatagramLog>(log_file);

  const auto start = camsim::Clock::now();
  // The maximum time point stands for no end, which lets the loop compare and take minimums
  // without a special case for a duration of 0.
  const auto end = duration > 0 ? start + std::chrono::duration_cast<camsim::Clock::duration>(
                                              std::chrono::duration<double>(duration))
                                : camsim::Clock::time_point::max();
  // Taken now because the fleet is moved into the simulator on the next statement.
  const std::size_t camera_count = fleet.cameras().size();
  camsim::Simulator simulator(
      std::move(fleet), behaviour, start,
      [&udp](const camsim::Bytes& bytes, const camsim::Destination& to) { udp.send(bytes, to); });

  if (!ready_file.empty()) {
    // Holds the process id, so a script can both wait for the file and know where to send signals.
    // The temporary stream is closed at the end of the statement, which writes the text out at
    // once.
    std::ofstream(ready_file) << getpid() << "\n";
  }
  if (!quiet) {
    std::fprintf(stderr, "lorvane-camsim: %zu cameras on UDP port %d\n", camera_count, port);
  }

  std::uint64_t received = 0;
  camsim::Datagram datagram;
  bool running = true;
  while (running) {
    auto now = camsim::Clock::now();
    if (now >= end)
      break;
    // Sends what is due first, then sleeps until the simulator's next event or the end of the run,
    // whichever is earlier.
    const auto wake = std::min(simulator.run_due(now), end);
    // For poll, -1 means wait without limit. It is kept when there is neither a scheduled event
    // nor an end time, and only a datagram or signal wakes the loop.
    int timeout_ms = -1;
    if (wake != camsim::Clock::time_point::max()) {
      // Rounds up so that poll does not return just before the event and spin: 0.4 ms left becomes
      // 1 ms, not 0. The clock is read again because run_due may have taken time.
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - camsim::Clock::now());
      // An overdue event gives a negative wait, which poll would take as no limit, so it becomes
      // 0. The cap of one minute keeps the value within int; after a longer wait the loop simply
      // comes round and computes the rest.
      timeout_ms = static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60'000));
    }
    pollfd fds[2] = {{udp.fd(), POLLIN, 0}, {signal_fd, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) < 0 && errno != EINTR)
      throw std::runtime_error("poll");
    if (fds[1].revents & POLLIN) {
      signalfd_siginfo info{};
      // Several different signals may be pending, so all are taken in one pass.
      while (read(signal_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        switch (info.ssi_signo) {
          case SIGUSR1:
            simulator.silence_selected();
            break;
          case SIGUSR2:
            simulator.change_selected();
            break;
          case SIGHUP:
            simulator.wake_all();
            break;
          // Of the blocked signals only SIGTERM and SIGINT are left for this case. The datagram
          // batch below still runs once, but answers then waiting in the schedule are not sent.
          default:
            running = false;
        }
      }
    }
    // Take a bounded batch so timers and signals are not starved by a flood.
    for (int i = 0; i < 256 && udp.receive(datagram); ++i) {
      ++received;
      // Reads the clock for each datagram, so delays count from when that one is handled and not
      // from the start of the batch.
      const auto handled = simulator.handle(datagram, camsim::Clock::now());
      if (log)
        log->write(datagram, udp.interface_name(datagram.ifindex), handled);
    }
  }
  if (!quiet) {
    std::fprintf(stderr,
                 "lorvane-camsim: received %llu, replies sent %llu, dropped on purpose %llu, "
                 "answers %llu, send failures %llu\n",
                 static_cast<unsigned long long>(received),
                 static_cast<unsigned long long>(simulator.replies_sent()),
                 static_cast<unsigned long long>(simulator.replies_dropped()),
                 static_cast<unsigned long long>(simulator.answers_sent()),
                 static_cast<unsigned long long>(udp.send_failures()));
  }
  close(signal_fd);
  return 0;
}

}  // namespace

// Failures thrown during setup or in the loop end here as one line on stderr and exit code 2.
// Command-line errors do not pass through: CLI11 prints them and supplies its own code, which run
// returns.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lorvane-camsim: %s\n", e.what());
    return 2;
  }
}
