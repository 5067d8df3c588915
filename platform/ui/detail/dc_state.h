// The drawing context's state: GDI-shaped (selected pen, brush, font, colours, clipping,
// origin) over a QImage (a window's surface or a bitmap). Every operation paints with its own
// short-lived QPainter, so several contexts may draw on one picture. Only the window layer's
// sources see it; everything above holds an HDC.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <vector>

#include "platform/ui/detail/gdi_objects.h"
#include "win/types.h"

namespace win {

class DC {
 public:
  // Draws on *target; logical (0,0) is device point origin; clip in device coordinates
  // (empty region: the whole target).
  DC(QImage* target, QPoint origin, QRegion clip);
  ~DC();
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;

  QImage* target;
  QPoint origin;
  QRegion clip;
  QRegion base_clip;                            // the limit clipping can never leave
  std::function<void(const QRect&)> on_change;  // device rectangle that was drawn on
  HWND hwnd = nullptr;
  bool memory = false;

  HBRUSH brush;
  HPEN pen;
  HFONT font;
  HBITMAP bitmap = nullptr;       // memory contexts
  HBITMAP placeholder = nullptr;  // owned 1x1 bitmap of a new memory context
  COLORREF text_color;
  COLORREF bk_color;
  int bk_mode;
  UINT text_align = 0;
  POINT cur{};

  struct Saved {
    QRegion clip;
    QPoint origin;
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    HBITMAP bitmap;
    COLORREF text_color;
    COLORREF bk_color;
    int bk_mode;
    UINT text_align;
    POINT cur;
  };
  std::vector<Saved> saved;

  // Device rectangle of a logical rectangle.
  QRect ToDevice(const RECT& r) const;
  void Changed(const QRect& device);
  QRegion EffectiveClip() const;
};

}  // namespace win
