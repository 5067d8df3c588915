#include "ui/caption_button.h"

#include <initializer_list>

#include "platform/ui/gdi.h"
#include "win/constants.h"

CCaptionButton::~CCaptionButton() {
  if (images_ != nullptr)
    win::ImageList_Destroy(images_);
}

bool CCaptionButton::Load(int normal_id, int hot_id, int pressed_id, int disabled_id, int offset) {
  win::HBITMAP first = win::LoadBitmap(normal_id);
  if (first == nullptr)
    return false;
  win::SIZE size{};
  win::GetObject(first, &size);
  geometry_.width = size.cx;
  geometry_.height = size.cy;
  geometry_.offset = offset;
  if (images_ != nullptr)
    win::ImageList_Destroy(images_);
  // The first bitmap fixes the cell size; a wider one added later would be split into several
  // images and shift the indexes.
  images_ = win::ImageList_Create(size.cx, size.cy, win::ILC_COLOR24, 0, 4);
  win::ImageList_Add(images_, first, nullptr);
  // The list keeps its own copy of the pixels.
  win::DeleteObject(first);
  for (int id : {hot_id, pressed_id, disabled_id}) {
    win::HBITMAP bmp = win::LoadBitmap(id);
    if (bmp == nullptr)
      return false;
    win::ImageList_Add(images_, bmp, nullptr);
    win::DeleteObject(bmp);
  }
  return true;
}

win::POINT CCaptionButton::GetPosition(const win::RECT& band) const {
  return lorvane::ui::CaptionButtonPosition(geometry_, band);
}

bool CCaptionButton::HitTest(win::POINT pt, const win::RECT& band) const {
  return lorvane::ui::CaptionButtonHit(geometry_, pt, band);
}

void CCaptionButton::Draw(win::HDC dc, const win::RECT& band, int look) const {
  if (geometry_.state == lorvane::ui::kButtonHidden || images_ == nullptr)
    return;
  // Look 1 on a normal button draws image 1; in another state the look is ignored and the state
  // picks the image.
  const int image =
      geometry_.state == lorvane::ui::kButtonNormal && look != -1 ? look : geometry_.state;
  const win::POINT p = GetPosition(band);
  win::ImageList_Draw(images_, image, dc, p.x, p.y, win::ILD_NORMAL);
}
