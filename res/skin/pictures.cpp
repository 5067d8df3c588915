// The pictures of the dark skin. One set of colours for all of them, so caption, controls,
// header and scroll bars read as one set: greys from the panel colour up, one blue accent.
#include <cmath>
#include <map>

#include "res/skin/canvas.h"
#include "res/skin/palette.h"
#include "res/skin/shades.h"
#include "res/skin/skin.h"

namespace lorvane::res {
namespace {

namespace shade = lorvane::palette::picture;

// The canvas draws in its own RGB triples; every colour here is named in the palette or among
// the pictures' shades.
constexpr Rgb Of(palette::Colour c) {
  return Rgb{static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
             static_cast<int>((c >> 16) & 0xFF)};
}

constexpr std::uint32_t Opaque(Rgb c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) |
         (static_cast<std::uint32_t>(c.g) << 8) | static_cast<std::uint32_t>(c.b);
}

// Where a picture is drawn with a key, its pixels of this colour are not drawn.
constexpr std::uint32_t kKey = Opaque(Of(palette::kTransparentKey));

// Colour of the caption band at row y (the caption picture is 27 rows high).
Rgb CaptionAt(int y) {
  return Mix(Of(shade::kCaptionTop), Of(shade::kCaptionBottom), std::clamp(y, 0, 26) / 26.0);
}

// The last step of every picture: the canvas pixels are copied under the picture's number. At 24
// bits the alpha byte is forced to 255; at 32 bits it is kept, so only those pictures can have
// see-through parts.
SkinImage Finish(int id, const Canvas& c, int bits) {
  SkinImage img;
  img.id = id;
  img.width = c.width();
  img.height = c.height();
  img.bits = bits;
  img.argb = c.pixels();
  if (bits == 24) {
    for (auto& p : img.argb)
      p |= 0xFF000000u;
  }
  return img;
}

// ---- Caption ----

// A 16 x 16 canvas showing the caption band as it runs behind a picture placed at row 5.
Canvas CaptionCell() {
  Canvas c(16, 16, Opaque(Of(palette::kPanel)));
  for (int y = 0; y < 16; ++y)
    c.Fill(0, y, 16, 1, CaptionAt(y + 5));
  return c;
}

SkinImage CaptionBackground() {
  Canvas c(277, 27, Opaque(Of(palette::kPanel)));
  for (int y = 0; y < 27; ++y)
    c.Fill(0, y, 277, 1, CaptionAt(y));
  c.Fill(0, 0, 277, 1, Of(shade::kCaptionTopLine));
  return Finish(149, c, 24);
}

enum class CapLook { kNormal, kHot, kPressed, kDisabled };
enum class CapGlyph { kClose, kMax, kRestore, kMin };

// Caption buttons sit at row 5 of the caption; their corners show the caption behind them.
SkinImage CaptionButton(int id, CapGlyph glyph, CapLook look) {
  Canvas c = CaptionCell();
  const bool close = glyph == CapGlyph::kClose;
  Rgb ink = Of(shade::kCaptionGlyph);
  if (look == CapLook::kHot) {
    c.RoundRect(0, 0, 16, 16, 3, Of(close ? shade::kCloseHot : shade::kCaptionButtonHot));
    ink = Of(palette::kWhite);
  } else if (look == CapLook::kPressed) {
    c.RoundRect(0, 0, 16, 16, 3, Of(close ? shade::kClosePressed : shade::kCaptionButtonPressed));
    c.RoundFrame(0, 0, 16, 16, 3, 1, Of(close ? shade::kClosePressedFrame : palette::kEdgeDark));
    ink = Of(close ? palette::kWhite : palette::kAccentSoft);
  } else if (look == CapLook::kDisabled) {
    ink = Of(shade::kCaptionGlyphDisabled);
  }
  switch (glyph) {
    case CapGlyph::kClose:
      c.Line(4.5, 4.5, 11.5, 11.5, 1.6, ink);
      c.Line(11.5, 4.5, 4.5, 11.5, 1.6, ink);
      break;
    case CapGlyph::kMax:
      c.Fill(4, 4, 8, 2, ink);
      c.Fill(4, 4, 1, 8, ink);
      c.Fill(11, 4, 1, 8, ink);
      c.Fill(4, 11, 8, 1, ink);
      break;
    case CapGlyph::kRestore:
      c.Fill(6, 3, 7, 2, ink);
      c.Fill(12, 3, 1, 6, ink);
      c.Fill(3, 6, 7, 2, ink);
      c.Fill(3, 6, 1, 7, ink);
      c.Fill(9, 6, 1, 7, ink);
      c.Fill(3, 12, 7, 1, ink);
      break;
    case CapGlyph::kMin:
      c.Fill(4, 10, 8, 2, ink);
      break;
  }
  return Finish(id, c, 24);
}

// ---- Radio buttons and check boxes (20 × 20 on the panel colour) ----

SkinImage Radio(int id, bool checked, bool disabled) {
  Canvas c(20, 20, Opaque(Of(palette::kPanel)));
  c.Disc(10, 10, 7.5, Of(disabled ? shade::kMarkRingDisabled : shade::kMarkRing));
  c.Disc(10, 10, 6.5, Of(disabled ? shade::kMarkWellDisabled : palette::kWell));
  if (checked)
    c.Disc(10, 10, 3.6, Of(disabled ? shade::kMarkDisabled : palette::kAccentSoft));
  return Finish(id, c, 24);
}

enum class Tick { kNone, kChecked, kMixed };

SkinImage Check(int id, Tick tick, bool disabled) {
  Canvas c(20, 20, Opaque(Of(palette::kPanel)));
  c.RoundRect(3, 3, 14, 14, 2.5, Of(disabled ? shade::kMarkRingDisabled : shade::kMarkRing));
  c.RoundRect(4, 4, 12, 12, 1.8, Of(disabled ? shade::kMarkWellDisabled : palette::kWell));
  const Rgb ink = Of(disabled ? shade::kMarkDisabled : palette::kAccentSoft);
  if (tick == Tick::kChecked) {
    c.Line(6.2, 10.2, 8.8, 12.8, 2.0, ink);
    c.Line(8.8, 12.8, 13.8, 6.8, 2.0, ink);
  } else if (tick == Tick::kMixed) {
    c.RoundRect(7, 7, 6, 6, 1, ink);
  }
  return Finish(id, c, 24);
}

// ---- Header ----

enum class Look { kNormal, kHot, kPressed };

Rgb ByLook(Look l, const shade::Looks& looks) {
  return Of(l == Look::kHot ? looks.hot : l == Look::kPressed ? looks.pressed : looks.normal);
}

Rgb HeaderTop(Look l) {
  return ByLook(l, shade::kHeaderTop);
}
Rgb HeaderBottom(Look l) {
  return ByLook(l, shade::kHeaderBottom);
}

// piece: 0 left edge, 1 middle, 2 right edge (each 2 × 18).
SkinImage HeaderPiece(int id, int piece, Look look) {
  Canvas c(2, 18, Opaque(Of(palette::kPanel)));
  c.VGradient(0, 0, 2, 18, HeaderTop(look), HeaderBottom(look));
  c.Fill(0, 17, 2, 1, Of(palette::kEdgeDark));
  if (piece == 0)
    c.Fill(0, 0, 1, 17, Mix(HeaderTop(look), Of(palette::kWhite), 0.12));
  if (piece == 2) {
    c.Fill(1, 2, 1, 14, Of(palette::kEdgeDark));
    c.Fill(0, 2, 1, 14, Mix(HeaderBottom(look), Of(palette::kEdgeDark), 0.4));
  }
  return Finish(id, c, 24);
}

SkinImage SortArrow(int id, bool up, Look look) {
  // The arrow is drawn alone (with coverage in alpha), then put on the key colour: pixels
  // mostly covered take the ink blended over the header's middle tone, the rest stay key.
  Canvas shape(11, 18, 0x00000000);
  const Rgb ink = ByLook(look, shade::kSortArrow);
  if (up) {
    shape.Triangle(1.5, 11.0, 9.5, 11.0, 5.5, 6.0, ink);
  } else {
    shape.Triangle(1.5, 7.0, 9.5, 7.0, 5.5, 12.0, ink);
  }
  const Rgb under = Mix(HeaderTop(look), HeaderBottom(look), 0.5);
  Canvas c(11, 18, kKey);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 11; ++x) {
      const double a = ((shape.Get(x, y) >> 24) & 0xFF) / 255.0;
      if (a >= 0.3)
        c.Fill(x, y, 1, 1, Mix(under, ink, std::min(1.0, a * 1.2)));
    }
  }
  return Finish(id, c, 24);
}

// ---- Scroll bars ----

Rgb ThumbColour(Look l) {
  return ByLook(l, shade::kScrollThumb);
}

// dir: 0 up, 1 down, 2 left, 3 right; dimmed draws the unused fourth-row look.
void ArrowCell(Canvas& c, int x, int y, int dir, Look look, bool dimmed) {
  c.Fill(x, y, 18, 18,
         dimmed ? Of(shade::kScrollArrowBackUnused) : ByLook(look, shade::kScrollArrowBack));
  const Rgb ink = dimmed ? Of(shade::kScrollArrowInkUnused) : ByLook(look, shade::kScrollArrowInk);
  const double cx = x + 9.0;
  const double cy = y + 9.0;
  switch (dir) {
    case 0:
      c.Triangle(cx - 4, cy + 2, cx + 4, cy + 2, cx, cy - 2.5, ink);
      break;
    case 1:
      c.Triangle(cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2.5, ink);
      break;
    case 2:
      c.Triangle(cx + 2, cy - 4, cx + 2, cy + 4, cx - 2.5, cy, ink);
      break;
    default:
      c.Triangle(cx - 2, cy - 4, cx - 2, cy + 4, cx + 2.5, cy, ink);
      break;
  }
}

void TrackCell(Canvas& c, int x, int y, bool vertical) {
  c.Fill(x, y, 18, 18, Of(shade::kScrollTrack));
  if (vertical) {
    c.Fill(x, y, 1, 18, Of(palette::kEdgeDark));
  } else {
    c.Fill(x, y, 18, 1, Of(palette::kEdgeDark));
  }
}

// Thumb body: a bar across the middle of the bar's thickness, continuous along the bar.
void ThumbBody(Canvas& c, int x, int y, bool vertical, Look look) {
  // The track goes first, and the thumb then covers the middle 10 of its 18 pixels, leaving 4 on
  // each side. The thumb fills the full length of the cell, so repeated cells join without a seam.
  TrackCell(c, x, y, vertical);
  if (vertical) {
    c.Fill(x + 4, y, 10, 18, ThumbColour(look));
  } else {
    c.Fill(x, y + 4, 18, 10, ThumbColour(look));
  }
}

// Grip: three ridges on the thumb, across it.
void Grip(Canvas& c, int x, int y, bool vertical, Look look) {
  const Rgb ridge = Mix(ThumbColour(look), Of(palette::kEdgeDark), 0.55);
  if (vertical) {  // 18 × 10
    TrackCell(c, x, y, true);
    c.Fill(x + 4, y, 10, 10, ThumbColour(look));
    for (int i = 0; i < 3; ++i)
      c.Fill(x + 6, y + 2 + 3 * i, 6, 1, ridge);
  } else {  // 10 × 18
    c.Fill(x, y, 10, 18, Of(shade::kScrollTrack));
    c.Fill(x, y, 10, 1, Of(palette::kEdgeDark));
    c.Fill(x, y + 4, 10, 10, ThumbColour(look));
    for (int i = 0; i < 3; ++i)
      c.Fill(x + 2 + 3 * i, y + 6, 1, 6, ridge);
  }
}

SkinImage ScrollBar(int id, bool vertical) {
  const int w = vertical ? 90 : 82;
  Canvas c(w, 72, Opaque(Of(palette::kPanel)));
  const Look looks[3] = {Look::kNormal, Look::kPressed, Look::kHot};
  for (int row = 0; row < 3; ++row) {
    const int y = row * 18;
    ArrowCell(c, 0, y, vertical ? 0 : 2, looks[row], false);
    ArrowCell(c, 18, y, vertical ? 1 : 3, looks[row], false);
    if (vertical) {
      Grip(c, 36, row * 10, true, looks[row]);
      ThumbBody(c, 72, y, true, looks[row]);
    } else {
      Grip(c, 36, y, false, looks[row]);
      ThumbBody(c, 64, y, false, looks[row]);
    }
  }
  TrackCell(c, vertical ? 54 : 46, 0, vertical);
  ArrowCell(c, 0, 54, vertical ? 0 : 2, Look::kNormal, true);
  ArrowCell(c, 18, 54, vertical ? 1 : 3, Look::kNormal, true);
  return Finish(id, c, 24);
}

// ---- Push-button faces (80 × 26, corners in the key colour are transparent) ----

SkinImage Face(int id, int kind) {  // 0 normal, 1 pressed, 2 hot, 3 disabled
  Canvas c(80, 26, kKey);
  const shade::Face& face = kind == 1   ? shade::kFacePressed
                            : kind == 2 ? shade::kFaceHot
                            : kind == 3 ? shade::kFaceDisabled
                                        : shade::kFaceNormal;
  const Rgb top = Of(face.top);
  const Rgb bottom = Of(face.bottom);
  const Rgb border = Of(face.border);
  // Draw on the panel colour first so that soft corner pixels blend with the dialog, then
  // turn the untouched corners back into the key colour.
  Canvas base(80, 26, Opaque(Of(palette::kPanel)));
  base.RoundRect(0, 0, 80, 26, 4, border);
  base.Cover(
      1, 1, 79, 25,
      [](double x, double y) {
        const double cx = std::clamp(x, 4.0, 76.0);
        const double cy = std::clamp(y, 4.0, 22.0);
        return x >= 1 && y >= 1 && x <= 79 && y <= 25 &&
               (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 9.0;
      },
      top);
  for (int y = 2; y < 24; ++y) {
    const Rgb row = Mix(top, bottom, (y - 2) / 21.0);
    base.Fill(2, y, 76, 1, row);
  }
  if (kind == 0 || kind == 2)
    base.Fill(3, 1, 74, 1, Mix(top, Of(palette::kWhite), 0.10));
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < 80; ++x) {
      const bool corner =
          (x < 2 || x > 77) && (y < 2 || y > 23) && ((x < 1 || x > 78) || (y < 1 || y > 24));
      if (!corner)
        c.Fill(x, y, 1, 1,
               Rgb{static_cast<int>((base.Get(x, y) >> 16) & 0xFF),
                   static_cast<int>((base.Get(x, y) >> 8) & 0xFF),
                   static_cast<int>(base.Get(x, y) & 0xFF)});
    }
  }
  return Finish(id, c, 24);
}

// ---- Icons ----

void CameraGlyph(Canvas& c, double x, double y, double s, Rgb body, Rgb lens) {
  // A dome-less box camera: body, lens ring, lens, a small light.
  c.RoundRect(x + 1 * s, y + 4 * s, 14 * s, 9 * s, 2 * s, body);
  c.RoundRect(x + 3 * s, y + 2.5 * s, 5 * s, 2.5 * s, 1 * s, body);
  c.Disc(x + 8 * s, y + 8.5 * s, 3.6 * s, Of(shade::kCameraLensRing));
  c.Disc(x + 8 * s, y + 8.5 * s, 2.4 * s, lens);
  c.Disc(x + 7.2 * s, y + 7.7 * s, 0.8 * s, Of(shade::kCameraGlint));
  c.Disc(x + 13 * s, y + 6 * s, 0.8 * s, Of(shade::kCameraLight));
}

SkinImage CaptionIcon() {
  Canvas c = CaptionCell();
  CameraGlyph(c, 0, 0, 1.0, Of(palette::kAccentSoft), Of(palette::kAccent));
  return Finish(207, c, 24);
}

SkinImage AppIcon() {
  Canvas c(32, 32, 0x00000000);
  c.RoundRect(0.5, 0.5, 31, 31, 6, Of(shade::kAppIconBack));
  c.RoundFrame(0.5, 0.5, 31, 31, 6, 1, Of(shade::kAppIconFrame));
  CameraGlyph(c, 0, 1, 2.0, Of(palette::kAccentSoft), Of(palette::kAccent));
  return Finish(128, c, 32);
}

SkinImage SizeGrip() {
  Canvas c(16, 16, Opaque(Of(palette::kBorder)));
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j <= i; ++j) {
      const int x = 12 - 4 * j;
      const int y = 4 + 4 * i;
      c.Fill(x + 1, y + 1, 2, 2, Of(palette::kEdgeDark));
      c.Fill(x, y, 2, 2, Of(shade::kSizeGripDots));
    }
  }
  return Finish(131, c, 24);
}

SkinImage SystemIcon(int id, bool error) {
  Canvas c(32, 32, 0x00000000);
  const Rgb fill = Of(error ? shade::kErrorIcon : palette::kAccent);
  c.Disc(16, 16, 14.5, Mix(fill, Of(palette::kEdgeDark), 0.35));
  c.Disc(16, 16, 13.5, fill);
  if (error) {
    c.Line(11, 11, 21, 21, 3.2, Of(palette::kWhite));
    c.Line(21, 11, 11, 21, 3.2, Of(palette::kWhite));
  } else {
    c.Disc(16, 9.5, 2.0, Of(palette::kWhite));
    c.RoundRect(14.2, 13, 3.6, 11, 1.2, Of(palette::kWhite));
  }
  return Finish(id, c, 32);
}

using Maker = SkinImage (*)();

// Built once, on the first call. The key is passed to the maker as the picture's number, but 128,
// 131, 149 and 207 ignore it and write their own, so for those the key and the number in the
// function must be changed together. The numbers have gaps, and pressed and hot do not come in the
// same order in every group.
const std::map<int, SkinImage (*)(int)>& Makers() {
  static const std::map<int, SkinImage (*)(int)> m = {
      {128, [](int) { return AppIcon(); }},
      {131, [](int) { return SizeGrip(); }},
      {132, [](int id) { return CaptionButton(id, CapGlyph::kClose, CapLook::kNormal); }},
      {133, [](int id) { return CaptionButton(id, CapGlyph::kClose, CapLook::kHot); }},
      {135, [](int id) { return CaptionButton(id, CapGlyph::kClose, CapLook::kPressed); }},
      {136, [](int id) { return CaptionButton(id, CapGlyph::kClose, CapLook::kDisabled); }},
      {137, [](int id) { return CaptionButton(id, CapGlyph::kMax, CapLook::kNormal); }},
      {138, [](int id) { return CaptionButton(id, CapGlyph::kMax, CapLook::kHot); }},
      {139, [](int id) { return CaptionButton(id, CapGlyph::kMax, CapLook::kPressed); }},
      {140, [](int id) { return CaptionButton(id, CapGlyph::kMax, CapLook::kDisabled); }},
      {141, [](int id) { return CaptionButton(id, CapGlyph::kRestore, CapLook::kNormal); }},
      {142, [](int id) { return CaptionButton(id, CapGlyph::kRestore, CapLook::kHot); }},
      {143, [](int id) { return CaptionButton(id, CapGlyph::kRestore, CapLook::kPressed); }},
      {144, [](int id) { return CaptionButton(id, CapGlyph::kRestore, CapLook::kDisabled); }},
      {145, [](int id) { return CaptionButton(id, CapGlyph::kMin, CapLook::kNormal); }},
      {146, [](int id) { return CaptionButton(id, CapGlyph::kMin, CapLook::kHot); }},
      {147, [](int id) { return CaptionButton(id, CapGlyph::kMin, CapLook::kPressed); }},
      {148, [](int id) { return CaptionButton(id, CapGlyph::kMin, CapLook::kDisabled); }},
      {149, [](int) { return CaptionBackground(); }},
      {150, [](int id) { return Radio(id, true, false); }},
      {151, [](int id) { return Radio(id, false, false); }},
      {152, [](int id) { return Radio(id, true, true); }},
      {153, [](int id) { return Radio(id, false, true); }},
      {154, [](int id) { return Check(id, Tick::kNone, false); }},
      {155, [](int id) { return Check(id, Tick::kChecked, false); }},
      {156, [](int id) { return Check(id, Tick::kChecked, true); }},
      {157, [](int id) { return Check(id, Tick::kNone, true); }},
      {158, [](int id) { return Check(id, Tick::kMixed, false); }},
      {159, [](int id) { return Check(id, Tick::kMixed, true); }},
      {164, [](int id) { return SortArrow(id, true, Look::kNormal); }},
      {165, [](int id) { return SortArrow(id, true, Look::kHot); }},
      {166, [](int id) { return SortArrow(id, true, Look::kPressed); }},
      {167, [](int id) { return SortArrow(id, false, Look::kNormal); }},
      {169, [](int id) { return SortArrow(id, false, Look::kHot); }},
      {170, [](int id) { return SortArrow(id, false, Look::kPressed); }},
      {172, [](int id) { return HeaderPiece(id, 1, Look::kNormal); }},
      {173, [](int id) { return HeaderPiece(id, 1, Look::kPressed); }},
      {174, [](int id) { return HeaderPiece(id, 1, Look::kHot); }},
      {175, [](int id) { return HeaderPiece(id, 0, Look::kNormal); }},
      {176, [](int id) { return HeaderPiece(id, 0, Look::kPressed); }},
      {177, [](int id) { return HeaderPiece(id, 0, Look::kHot); }},
      {178, [](int id) { return HeaderPiece(id, 2, Look::kNormal); }},
      {179, [](int id) { return HeaderPiece(id, 2, Look::kPressed); }},
      {180, [](int id) { return HeaderPiece(id, 2, Look::kHot); }},
      {181, [](int id) { return ScrollBar(id, false); }},
      {182, [](int id) { return ScrollBar(id, true); }},
      {195, [](int id) { return Face(id, 0); }},
      {196, [](int id) { return Face(id, 1); }},
      {197, [](int id) { return Face(id, 2); }},
      {198, [](int id) { return Face(id, 3); }},
      {207, [](int) { return CaptionIcon(); }},
      // The platform's own message icons (IDI_ERROR, IDI_INFORMATION).
      {32513, [](int id) { return SystemIcon(id, true); }},
      {32516, [](int id) { return SystemIcon(id, false); }},
  };
  return m;
}

}  // namespace

// Looks up the maker and draws the picture afresh on each call; nothing is kept, so a caller that
// needs a picture often should hold on to the result.
std::optional<SkinImage> skin_image(int id) {
  const auto& m = Makers();
  auto it = m.find(id);
  if (it == m.end())
    return std::nullopt;
  return it->second(id);
}

// The ascending order comes from the map's key order. No picture is drawn here.
std::vector<int> skin_ids() {
  std::vector<int> ids;
  for (const auto& [id, fn] : Makers())
    ids.push_back(id);
  return ids;
}

}  // namespace lorvane::res
