#include "platform/sys/private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Larger files are not ini files we wrote; refusing them keeps a stray path harmless.
constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

// The file's lines without their line ends. Nothing when the file is missing;
// `error` is set when it exists but cannot be read.
std::optional<std::vector<std::string>> read_lines(const char* file_name, bool* error) {
  *error = false;
  const int fd = ::open(file_name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno != ENOENT && errno != ENOTDIR;
    return std::nullopt;
  }
  std::string content;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0 || content.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
      ::close(fd);
      *error = true;
      return std::nullopt;
    }
    if (got == 0)
      break;
    content.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    const bool last = end == std::string::npos;
    if (last)
      end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    start = last ? content.size() : end + 1;
  }
  return lines;
}

// "[name]" gives name; anything else is not a section line.
std::optional<std::string_view> section_name(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[')
    return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos)
    return trim(line.substr(1));
  return trim(line.substr(1, close - 1));
}

// "key=value" gives key; comments and lines without "=" have no key.
std::optional<std::string_view> key_of(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == ';')
    return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos)
    return std::nullopt;
  return trim(line.substr(0, eq));
}

std::string_view value_of(std::string_view line) {
  line = trim(line);
  std::string_view value = trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

struct section_span {
  std::size_t header;  // index of the "[name]" line
  std::size_t end;     // one past the section's last line
};

std::optional<section_span> find_section(const std::vector<std::string>& lines,
                                         std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = section_name(lines[i]);
    if (!name || !equal_ignoring_case(*name, section))
      continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !section_name(lines[end]))
      ++end;
    return section_span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> find_key(const std::vector<std::string>& lines, section_span span,
                                    std::string_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const auto k = key_of(lines[i]);
    if (k && equal_ignoring_case(*k, key))
      return i;
  }
  return std::nullopt;
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Writes the new content beside the file and renames it over the file, so that a
// failure half-way leaves the old file whole. When the folder does not let us
// create a file, the file itself is rewritten in place.
bool replace_file(const char* file_name, const std::string& content) {
  std::string target = file_name;
  if (char* real = ::realpath(file_name, nullptr)) {
    target = real;  // keep a symbolic link pointing at the file it names
    std::free(real);
  }
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode))
    return false;

  std::string temp = target + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd >= 0) {
    const mode_t mode = existed ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, content);
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0)
      return true;
    ::unlink(temp.c_str());
    return false;
  }
  const int direct = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (direct < 0)
    return false;
  const bool ok = write_all(direct, content);
  return ::close(direct) == 0 && ok;
}

}  // namespace

unsigned int GetPrivateProfileIntA(const char* section, const char* key, int default_value,
                                   const char* file_name) {
  const auto fallback = static_cast<unsigned int>(default_value);
  if (section == nullptr || key == nullptr || file_name == nullptr)
    return fallback;
  bool error = false;
  const auto lines = read_lines(file_name, &error);
  if (!lines)
    return fallback;
  const auto span = find_section(*lines, section);
  if (!span)
    return fallback;
  const auto at = find_key(*lines, *span, key);
  if (!at)
    return fallback;

  std::string_view value = value_of((*lines)[*at]);
  if (value.empty())
    return fallback;
  bool negative = false;
  if (value.front() == '-' || value.front() == '+') {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  unsigned long long number = 0;
  for (char c : value) {
    if (c < '0' || c > '9')
      break;
    number = number * 10 + static_cast<unsigned>(c - '0');
    if (number > UINT_MAX) {
      number = UINT_MAX;
      break;
    }
  }
  if (negative)
    return 0;
  return static_cast<unsigned int>(number);
}

int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                               const char* file_name) {
  if (section == nullptr || file_name == nullptr)
    return 0;
  // A line end inside a name or value would smuggle extra lines into the file.
  for (const char* text : {section, key, value}) {
    if (text != nullptr && std::string_view(text).find_first_of("\r\n") != std::string_view::npos) {
      return 0;
    }
  }
  // Names that could not be read back as what they are: a key with "=" (or that
  // would read as a comment or a section), a section with "]".
  if (key != nullptr) {
    const std::string_view k = trim(key);
    if (k.empty() || k.find('=') != std::string_view::npos || k.front() == ';' ||
        k.front() == '[') {
      return 0;
    }
  }
  if (std::string_view(section).find(']') != std::string_view::npos)
    return 0;
  bool error = false;
  auto read = read_lines(file_name, &error);
  if (error)
    return 0;  // never overwrite a file we could not read
  std::vector<std::string> lines = read ? std::move(*read) : std::vector<std::string>{};

  const auto span = find_section(lines, section);
  if (key == nullptr) {
    if (!span)
      return 1;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                lines.begin() + static_cast<std::ptrdiff_t>(span->end));
  } else if (value == nullptr) {
    if (!span)
      return 1;
    const auto at = find_key(lines, *span, key);
    if (!at)
      return 1;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
  } else {
    std::string entry = std::string(key) + "=" + value;
    if (!span) {
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(std::move(entry));
    } else if (const auto at = find_key(lines, *span, key)) {
      lines[*at] = std::move(entry);
    } else {
      // After the section's last non-blank line, so blank separators stay between sections.
      std::size_t insert = span->end;
      while (insert > span->header + 1 && trim(lines[insert - 1]).empty())
        --insert;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), std::move(entry));
    }
  }

  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += "\r\n";
  }
  return replace_file(file_name, content) ? 1 : 0;
}
