#include "app/column_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "app/config_location.h"
#include "app/text_utils.h"
#include "platform/sys/module_path.h"
#include "platform/sys/private_profile.h"
#include "res/strings/string_ids.h"

namespace {

constexpr const char* kOrderSection = "ColumnTextOrder";
constexpr const char* kVisibleSection = "ColumnTextVisible";
// Read when a key is missing; outside every valid value.
constexpr int kMissing = 10;
constexpr int kUnknownWidth = 80;

}  // namespace

std::array<std::string, COLUMN_COUNT> ColumnTitles() {
  std::array<std::string, COLUMN_COUNT> titles;
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    titles[static_cast<std::size_t>(i)] =
        LoadTextById(kColumns[static_cast<std::size_t>(i)].title_string);
  }
  return titles;
}

int ColumnTitleIndex(const std::string& title) {
  // The string table never changes while we run, and the device list asks for
  // every sort and every cell it reads by title: load the titles once.
  static const auto titles = ColumnTitles();
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    if (titles[static_cast<std::size_t>(i)] == title)
      return i;
  }
  return -1;
}

int DefaultColumnWidth(const std::string& title) {
  const int index = ColumnTitleIndex(title);
  return index < 0 ? kUnknownWidth : kColumns[static_cast<std::size_t>(index)].default_width;
}

ColumnRecords DefaultColumnRecords() {
  ColumnRecords records;
  const auto titles = ColumnTitles();
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    auto& r = records[static_cast<std::size_t>(i)];
    r.title = titles[static_cast<std::size_t>(i)];
    r.order = i;
    r.visible = kColumns[static_cast<std::size_t>(i)].shown_by_default ? 1 : 0;
    r.width = kColumns[static_cast<std::size_t>(i)].default_width;
  }
  return records;
}

CIniOperation::CIniOperation(std::string path) : path_(std::move(path)) {}

int CIniOperation::Load(ColumnRecords& records) {
  // The open only tells an absent file from one that may not be read; the values come from the
  // profile calls below.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno == EACCES || errno == EPERM ? COLUMNS_BAD_FILE : COLUMNS_NO_FILE;
  ::close(fd);

  bool seen[COLUMN_COUNT] = {};
  for (auto& record : records) {
    const unsigned order =
        GetPrivateProfileIntA(kOrderSection, record.title.c_str(), kMissing, path_.c_str());
    const unsigned visible =
        GetPrivateProfileIntA(kVisibleSection, record.title.c_str(), kMissing, path_.c_str());
    // A missing key gives 10 and fails both tests. The values are unsigned, so a negative number
    // would turn into a huge one and fail too.
    if (order >= COLUMN_COUNT || visible > 1)
      return COLUMNS_BAD_FILE;
    // Eight different orders below 8 use each position exactly once, as ArrangeLoadedColumns
    // needs. An early return leaves the records already visited changed, so the caller must
    // discard them.
    if (seen[order])
      return COLUMNS_BAD_FILE;
    seen[order] = true;
    record.order = static_cast<int>(order);
    record.visible = static_cast<unsigned char>(visible);
  }
  return COLUMNS_LOADED;
}

bool CIniOperation::Save(const ColumnRecords& records) {
  for (const auto& record : records) {
    const std::string order = std::to_string(record.order);
    const std::string visible = std::to_string(record.visible);
    const bool order_written = WritePrivateProfileStringA(kOrderSection, record.title.c_str(),
                                                          order.c_str(), path_.c_str()) != 0;
    const bool visible_written = WritePrivateProfileStringA(kVisibleSection, record.title.c_str(),
                                                            visible.c_str(), path_.c_str()) != 0;
    if (!order_written || !visible_written)
      return false;
  }
  return true;
}

CIniController::CIniController() : CIniController(lorvane::app::ConfigFilePath()) {}

CIniController::CIniController(std::string path)
    : operation_(std::make_unique<CIniOperation>(std::move(path))) {}

std::string ConfigPathBesideExecutable() {
  std::string path = lorvane::platform::executable_path();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return "config.ini";
  return path.substr(0, slash + 1) + "config.ini";
}

bool ArrangeLoadedColumns(ColumnRecords& records, int& shown,
                          std::array<bool, COLUMN_COUNT>& shown_flags) {
  shown = 0;
  for (auto& record : records) {
    record.width = DefaultColumnWidth(record.title);
    const int index = ColumnTitleIndex(record.title);
    if (index >= 0)
      shown_flags[static_cast<std::size_t>(index)] = record.visible == 1;
    if (record.visible == 1)
      ++shown;
  }
  // Sorting goes through a copy, since writing into `records` while reading it would overwrite
  // records not yet placed. A record with order 3 lands in slot 3.
  ColumnRecords arranged = records;
  for (const auto& record : records) {
    if (record.order < 0 || record.order >= COLUMN_COUNT)
      return false;
    arranged[static_cast<std::size_t>(record.order)] = record;
  }
  records = arranged;
  // `shown` counts the visible records, so if none lies from that slot on, the ones before it are
  // all visible. With six visible, slots 6 and 7 must be hidden.
  for (int k = shown; k < COLUMN_COUNT; ++k) {
    if (records[static_cast<std::size_t>(k)].visible == 1)
      return false;
  }
  return true;
}

LoadedColumns LoadColumnRecords(CIniController& controller) {
  LoadedColumns loaded;
  loaded.records = DefaultColumnRecords();
  const int result = controller.Load(loaded.records);
  bool arranged = false;
  if (result == COLUMNS_LOADED) {
    arranged = ArrangeLoadedColumns(loaded.records, loaded.shown, loaded.shown_flags);
  }
  if (!arranged) {
    // Load or the arrangement may have changed records, flags and count before failing, so all
    // three are rebuilt. The defaults are in title order, which makes i the title index too.
    loaded.records = DefaultColumnRecords();
    loaded.shown = 0;
    for (int i = 0; i < COLUMN_COUNT; ++i) {
      const bool visible = loaded.records[static_cast<std::size_t>(i)].visible == 1;
      loaded.shown_flags[static_cast<std::size_t>(i)] = visible;
      if (visible)
        ++loaded.shown;
    }
    controller.Save(loaded.records);  // a failure here shows nothing more
    loaded.message = result == COLUMNS_NO_FILE ? 0 : lorvane::res::IDS_CONFIG_READ_FAILED;
  }
  return loaded;
}

bool ShowColumnRecord(ColumnRecords& records, int& shown, const std::string& title) {
  if (shown < 0 || shown >= COLUMN_COUNT)
    return false;
  const auto n = static_cast<std::size_t>(shown);
  // Only hidden slots are searched. With shown = 5 and the title in slot 7, slots 5 and 7 exchange
  // title and width, while slot 5 keeps its order.
  for (std::size_t p = n; p < records.size(); ++p) {
    if (records[p].title != title)
      continue;
    if (p != n) {
      std::swap(records[p].title, records[n].title);
      std::swap(records[p].width, records[n].width);
    }
    records[n].visible = 1;
    ++shown;
    return true;
  }
  return false;
}

int HideColumnRecord(ColumnRecords& records, int& shown, const std::string& title) {
  for (int p = 0; p < shown && p < COLUMN_COUNT; ++p) {
    if (records[static_cast<std::size_t>(p)].title != title)
      continue;
    ColumnRecord hidden = records[static_cast<std::size_t>(p)];
    hidden.visible = 0;
    // Hiding order 2 turns orders 3-7 into 2-6, which frees 7 for the hidden column and leaves no
    // order used twice.
    for (auto& record : records) {
      if (record.order > hidden.order)
        --record.order;
    }
    // The shift overwrites slot p, which is why the record was copied first.
    for (int q = p; q + 1 < COLUMN_COUNT; ++q) {
      records[static_cast<std::size_t>(q)] = records[static_cast<std::size_t>(q + 1)];
    }
    hidden.order = COLUMN_COUNT - 1;
    records[COLUMN_COUNT - 1] = hidden;
    --shown;
    return p;
  }
  return -1;
}

void UpdateColumnOrders(ColumnRecords& records, int shown, const std::vector<int>& column_order) {
  for (std::size_t i = 0; i < column_order.size() && i < static_cast<std::size_t>(shown); ++i) {
    const int column = column_order[i];
    if (column < 0 || column >= shown || column >= COLUMN_COUNT)
      continue;
    // Only `order` changes; the records stay in their slots. {2, 0, 1} gives record 2 order 0,
    // record 0 order 1 and record 1 order 2.
    records[static_cast<std::size_t>(column)].order = static_cast<int>(i);
  }
}
