// config.ini as the column file reader meets it: any bytes on disk. Reading never
// crashes and a negative or missing value never comes back as anything but the
// documented results; writing a key and reading it back gives what was written,
// whatever else the file held.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/sys/private_profile.h"

namespace {

const std::string& scratch() {
  static const std::string path = "/dev/shm/lorvane-fuzz-profile-" + std::to_string(::getpid());
  return path;
}

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  lorvane_fuzz::require(f != nullptr);
  if (size > 0)
    std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratch();
  write_file(path, data, size);
  const char* file = path.c_str();
  for (const char* section : {"ColumnTextOrder", "ColumnTextVisible", "columntextorder"}) {
    for (const char* key : {"Model", "Device address(IPv4)", "MAC address", ""}) {
      GetPrivateProfileIntA(section, key, 5, file);
    }
  }
  // A default is returned for a key that cannot be there.
  lorvane_fuzz::require(GetPrivateProfileIntA("ColumnTextOrder", "no such key \x01", 7, file) == 7);

  // What is written reads back, and a second key written beside it does not disturb it.
  if (WritePrivateProfileStringA("ColumnTextOrder", "Model", "42", file) != 0) {
    lorvane_fuzz::require(GetPrivateProfileIntA("columntextorder", "MODEL", 5, file) == 42);
    if (WritePrivateProfileStringA("ColumnTextVisible", "Model", "1", file) != 0) {
      lorvane_fuzz::require(GetPrivateProfileIntA("ColumnTextOrder", "Model", 5, file) == 42);
      lorvane_fuzz::require(GetPrivateProfileIntA("ColumnTextVisible", "Model", 5, file) == 1);
    }
    // Deleting removes the first entry only (as Windows does), so a duplicate key
    // further down may show through: no property beyond not crashing.
    WritePrivateProfileStringA("ColumnTextOrder", "Model", nullptr, file);
  }
  ::unlink(file);
  return 0;
}
