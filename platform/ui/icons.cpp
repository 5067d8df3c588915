// Icons: the program's icon resources and the platform's message icons, drawn with alpha.
#include <map>

#include "platform/ui/dc.h"
#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"

namespace win {

HICON LoadIcon(int id) {
  // Shared icons live as long as the process; the table is never destroyed.
  static auto& icons = *new std::map<int, HICON__*>;
  auto it = icons.find(id);
  if (it != icons.end())
    return it->second;
  HBITMAP bmp = LoadBitmap(id == IDI_APPLICATION ? 128 : id);
  if (bmp == nullptr)
    return nullptr;
  auto* icon = new HICON__{bmp};
  icons[id] = icon;
  return icon;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
  if (icon == nullptr || dc == nullptr)
    return false;
  return DrawBitmap(dc, x, y, icon->image);
}

}  // namespace win
