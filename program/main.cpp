// lorvane: the window program. --help and --version answer without a display.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "program/dodudir_app.h"

namespace {

constexpr const char* kUsage =
    "Usage: lorvane [--help | --version]\n"
    "\n"
    "Finds the maker's network cameras on every local IPv4 adapter, keeps a live list of\n"
    "them and changes the network settings of the selected camera, in a desktop window.\n"
    "It broadcasts the cameras' enquiry on every adapter of this machine.\n"
    "\n"
    "The list's columns are kept in config.ini beside the program when its folder is\n"
    "writable, otherwise in $XDG_CONFIG_HOME/lorvane/config.ini (~/.config/lorvane/).\n"
    "For scripts and machines without a display: lorvane-cli.\n";

constexpr const char* kUseCli =
    "; for a terminal or a machine without a display use lorvane-cli (see lorvane-cli --help)\n";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Platforms that need no display server (offscreen tests, a framebuffer) are left to Qt.
bool NeedsDisplayServer() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform == nullptr || *platform == '\0' || std::strncmp(platform, "xcb", 3) == 0 ||
         std::strncmp(platform, "wayland", 7) == 0;
}

// While Qt opens the display its messages are held back: when it cannot, Qt ends the process
// with qFatal and abort() (a core dump and a hint to reinstall); one line of ours replaces all
// of that, with exit status 1. Once the display is open the held messages go out as usual.
struct HeldMessage {
  QtMsgType type;
  const char* category;  // logging categories are static texts
  QString text;
};
std::vector<HeldMessage> g_held;

const char* EnvOrUnset(const char* name) {
  return Set(name) ? std::getenv(name) : "unset";
}

void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    g_held.push_back({type, context.category, text});
    return;
  }
  std::fprintf(stderr,
               "lorvane: the display could not be opened (DISPLAY=%s, WAYLAND_DISPLAY=%s)%s",
               EnvOrUnset("DISPLAY"), EnvOrUnset("WAYLAND_DISPLAY"), kUseCli);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("lorvane %s\n", LORVANE_VERSION);
      return 0;
    }
  }
  if (argc > 1) {
    std::fprintf(stderr, "lorvane: unknown argument %s (see --help)\n", argv[1]);
    return 2;
  }

  if (NeedsDisplayServer() && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "lorvane: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)%s",
                 kUseCli);
    return 1;
  }
  // Only a Wayland session to talk to: Qt would otherwise try X11 first and fail.
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "wayland");

  const QtMessageHandler previous = qInstallMessageHandler(HoldWhileOpening);
  QApplication qt(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& held : g_held)
    qt_message_output(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category), held.text);
  g_held.clear();
  QApplication::setApplicationName("lorvane");
  QApplication::setDesktopFileName("lorvane");
  CDODudirApp app;
  app.InitInstance();
  return app.ExitInstance();
}
