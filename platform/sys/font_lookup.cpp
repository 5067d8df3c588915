/*
 * Lists fonts through fontconfig and returns the name of the first one whose path ends in the
 * wanted file name. Both public functions share FindIn: one passes null after FcInit, the other a
 * temporary configuration filled from the given folders and destroyed after the search. Failure
 * and no match both give an empty string.
 */
#include "platform/sys/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <string_view>

namespace lorvane::sys {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string_view BaseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Walks the fonts known to config (null: the current configuration) in fontconfig's order.
std::string FindIn(FcConfig* config, const std::string& file_name) {
  // A name with a slash could never equal a base name, so it is refused before anything is
  // allocated.
  if (file_name.empty() || file_name.find('/') != std::string::npos)
    return {};
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FULLNAME, FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  std::string face;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && face.empty(); ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
      continue;
    if (!EqualsIgnoringCase(BaseName(reinterpret_cast<const char*>(file)), file_name))
      continue;
    FcChar8* name = nullptr;
    // The full name is preferred; the family serves only when the font gives no full name.
    if (FcPatternGetString(fonts->fonts[i], FC_FULLNAME, 0, &name) == FcResultMatch ||
        FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) {
      // Copied because name points into the pattern, which FcFontSetDestroy releases below.
      face = reinterpret_cast<const char*>(name);
    }
  }
  if (fonts != nullptr)
    FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

std::string FindFontFaceByFile(const std::string& file_name) {
  if (FcInit() == FcFalse)
    return {};
  return FindIn(nullptr, file_name);
}

std::string FindFontFaceByFileIn(const std::string& file_name,
                                 const std::vector<std::string>& font_dirs) {
  // A created configuration starts empty, which keeps the system's fonts out of this search.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr)
    return {};
  for (const auto& dir : font_dirs) {
    FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(dir.c_str()));
  }
  std::string face = FindIn(config, file_name);
  FcConfigDestroy(config);
  return face;
}

}  // namespace lorvane::sys
