// lorvane: the window program. --help and --version answer without a display.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/main/dodudir_app.h"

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

}  // namespace

int main(int argc, char** argv) {
  // Runs before QApplication is constructed, since that needs a display. The options count at any
  // position: "x --help" still prints the usage and returns 0.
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
  // Reached when no argument was a known option; the message names just the first one.
  if (argc > 1) {
    std::fprintf(stderr, "lorvane: unknown argument %s (see --help)\n", argv[1]);
    return 2;
  }

  // Declared before app so that it exists before any window is made and is destroyed after app.
  QApplication qt(argc, argv);
  QApplication::setApplicationName("lorvane");
  QApplication::setDesktopFileName("lorvane");
  CDODudirApp app;
  // Runs the main dialog to its end, so ExitInstance cleans up after the window has closed.
  app.InitInstance();
  return app.ExitInstance();
}
