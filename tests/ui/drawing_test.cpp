// The drawing context: colours, rings, lines, stretched and keyed copies, image lists, text
// placement, clipping, off-screen pictures; a plain window painted through it; the skin sheet.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/geometry.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "res/skin/skin.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ShowsCell;

// Gives the form in which QImage returns pixels, 0xAARRGGBB with full alpha. The Win32 RGB macro
// used for drawing keeps red in the low byte instead: Rgb(0, 120, 216) is 0xFF0078D8, while RGB(0,
// 120, 216) is 0x00D87800. The two must not be mixed in a comparison.
QRgb Rgb(int r, int g, int b) {
  return qRgb(r, g, b);
}

// Bounding box of pixels that differ from the background.
QRect Ink(const QImage& img, QRgb background, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // The top byte is masked off, so a difference in alpha alone does not count as ink.
      if ((img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Whether no pixel of img has the skin's transparent key colour.
bool LeavesOutTheKey(const QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
        return false;
    }
  }
  return true;
}

// Every test gets its own image and context, so selected objects and clipping do not carry over
// from one test to the next.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    image = QImage(200, 120, QImage::Format_RGB32);
    image.fill(QColor(38, 38, 38));
    // The context draws straight into the member image. A test can therefore refill the image and
    // go on with the same context, and the context has to be deleted before the image goes away.
    dc = CreateImageDC(&image);
  }
  void TearDown() override { DeleteDC(dc); }
  QImage image;
  HDC dc = nullptr;
};

TEST_F(Canvas, FillAndOnePixelRingsAndLines) {
  // Right and bottom are exclusive: the fill covers x 10 to 29 and y 10 to 19, which is why (29,
  // 19) is painted and (30, 19) is not.
  RECT r{10, 10, 30, 20};
  FillSolidRect(dc, &r, RGB(75, 75, 75));
  EXPECT_EQ(Rgb(75, 75, 75), image.pixel(10, 10));
  EXPECT_EQ(Rgb(75, 75, 75), image.pixel(29, 19));
  EXPECT_EQ(Rgb(38, 38, 38), image.pixel(30, 19)) << "right edge is exclusive";

  HBRUSH ring = CreateSolidBrush(RGB(22, 22, 22));
  RECT f{40, 10, 60, 30};
  FrameRect(dc, &f, ring);
  EXPECT_EQ(Rgb(22, 22, 22), image.pixel(40, 10));
  EXPECT_EQ(Rgb(22, 22, 22), image.pixel(59, 29));
  EXPECT_EQ(Rgb(38, 38, 38), image.pixel(41, 11)) << "a ring leaves the inside alone";
  DeleteObject(ring);

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(50, 50, 50));
  // Keeps the context's original pen. It is selected again before the two pens are deleted,
  // because an object must not be deleted while a context still uses it.
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 70, 40, nullptr);
  LineTo(dc, 90, 40);
  EXPECT_EQ(Rgb(50, 50, 50), image.pixel(70, 40));
  EXPECT_EQ(Rgb(50, 50, 50), image.pixel(89, 40));
  EXPECT_EQ(Rgb(38, 38, 38), image.pixel(90, 40)) << "the end point is not drawn";

  HPEN dotted = ExtCreatePen(PS_GEOMETRIC | PS_DOT, 1, RGB(120, 120, 120));
  SelectObject(dc, dotted);
  MoveToEx(dc, 70, 50, nullptr);
  LineTo(dc, 80, 50);
  for (int x = 70; x < 80; ++x) {
    SCOPED_TRACE(x);
    // Dots and gaps are one pixel each and start with a dot: x 70 is drawn, 71 is ground, 72 is
    // drawn, and so on up to 79.
    EXPECT_EQ((x - 70) % 2 == 0 ? Rgb(120, 120, 120) : Rgb(38, 38, 38), image.pixel(x, 50));
  }
  SelectObject(dc, old);
  DeleteObject(pen);
  DeleteObject(dotted);
}

TEST_F(Canvas, RectangleUsesPenRingAndBrushInside) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
  HBRUSH brush = CreateSolidBrush(RGB(59, 59, 59));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  // The right and bottom edges are exclusive here too, so the pen's ring runs from 10 to 19 and
  // the brush fills 11 to 18.
  Rectangle(dc, 10, 10, 20, 20);
  EXPECT_EQ(Rgb(80, 80, 80), image.pixel(10, 10));
  EXPECT_EQ(Rgb(80, 80, 80), image.pixel(19, 19));
  EXPECT_EQ(Rgb(59, 59, 59), image.pixel(15, 15));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 30, 10, 40, 20);
  EXPECT_EQ(Rgb(38, 38, 38), image.pixel(35, 15)) << "a null brush leaves the inside";
  // Stock objects replace the test's own pen and brush, which are then free to be deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST_F(Canvas, StretchedAndKeyedCopiesOfSkinBitmaps) {
  // A header middle piece (2 × 18) stretched over 50 pixels keeps its column colours.
  HBITMAP piece = LoadBitmap(172);
  ASSERT_NE(nullptr, piece);
  DrawBitmapStretched(dc, RECT{10, 10, 60, 28}, piece, RECT{0, 0, 2, 18});
  const QImage src = ImageOf(piece);
  for (int x : {10, 35, 59}) {
    SCOPED_TRACE(x);
    // The height is not scaled, so image row 15 is source row 5. The two source columns cover 25
    // pixels each, which puts x 35 and 59 in the second one. The comparison with column 0 thus
    // relies on both columns having the same colour in that row.
    EXPECT_EQ(src.pixel(0, 5) & 0xFFFFFF, image.pixel(x, 15) & 0xFFFFFF);
  }
  EXPECT_EQ(Rgb(38, 38, 38), image.pixel(60, 15));

  // A button face copied with its key colour: the corners keep what was there.
  RECT back{80, 10, 170, 40};
  FillSolidRect(dc, &back, RGB(200, 0, 0));
  HBITMAP face = LoadBitmap(195);
  ASSERT_NE(nullptr, face);
  DrawBitmapKeyed(dc, 85, 12, face, RGB(255, 0, 255));
  EXPECT_EQ(Rgb(200, 0, 0), image.pixel(85, 12)) << "key-coloured corner is transparent";
  // Face pixel (40, 13) drawn at (85, 12) lands on (125, 25). It checks that colours other than
  // the key are copied unchanged.
  EXPECT_EQ(ImageOf(face).pixel(40, 13) & 0xFFFFFF, image.pixel(125, 25) & 0xFFFFFF);

  // The same through a memory context and StretchBlt of the caption picture.
  HBITMAP caption = LoadBitmap(149);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, caption);
  StretchBlt(dc, 0, 60, 200, 27, mem, 0, 0, 277, 27, SRCCOPY);
  // Row 80 is source row 20, as the height stays at 27. The width shrinks from 277 to 200, so x
  // 100 comes from about source column 138. Comparing it with column 100 relies on the row having
  // one colour in both places.
  EXPECT_EQ(ImageOf(caption).pixel(100, 20) & 0xFFFFFF, image.pixel(100, 80) & 0xFFFFFF);
  // The caption is taken out of the memory context first, so that both can be deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(piece);
  DeleteObject(face);
  DeleteObject(caption);
}

TEST_F(Canvas, ImageListWithMaskColourDrawsOnlyTheArrow) {
  // Cells are 11 by 18 pixels. The list starts empty and grows by two, so the first picture added
  // gets index 0.
  HIMAGELIST list = ImageList_Create(11, 18, ILC_COLOR32 | ILC_MASK, 0, 2);
  HBITMAP up = LoadBitmap(164);
  EXPECT_EQ(0, ImageList_AddMasked(list, up, RGB(255, 0, 255)));
  RECT back{0, 0, 40, 40};
  FillSolidRect(dc, &back, RGB(0, 0, 90));
  ImageList_Draw(list, 0, dc, 10, 10, ILD_NORMAL);
  EXPECT_EQ(Rgb(0, 0, 90), image.pixel(10, 10)) << "masked pixels stay transparent";
  // Anything in the cell that is no longer the blue ground must come from the arrow.
  const QRect ink = Ink(image, Rgb(0, 0, 90), QRect(10, 10, 11, 18));
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(10, 10, 11, 18).contains(ink));
  ImageList_Destroy(list);
  DeleteObject(up);
}

TEST_F(Canvas, TextPlacementFollowsTheFlags) {
  LOGFONT lf{};
  // A negative height asks for the size of the characters themselves, while a positive one would
  // include the line's internal leading.
  lf.lfHeight = -13;
  lf.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  struct Case {
    UINT flags;
    const char* what;
  };
  const QRgb bg = Rgb(38, 38, 38);
  RECT r{20, 20, 180, 60};
  DrawText(dc, "Set", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const QRect centred = Ink(image, bg, QRect(20, 20, 160, 40));
  ASSERT_FALSE(centred.isEmpty());
  // The rectangle spans x 20 to 180 and y 20 to 60, so its centre is (100, 40). The tolerances
  // allow for letters whose ink does not fill their cells evenly.
  EXPECT_NEAR(100, centred.center().x(), 2);
  EXPECT_NEAR(40, centred.center().y(), 3);

  image.fill(QColor(38, 38, 38));
  DrawText(dc, "Set", &r, DT_RIGHT | DT_SINGLELINE);
  const QRect right = Ink(image, bg, QRect(20, 20, 160, 40));
  // 179 is the last column inside the exclusive right edge of 180.
  EXPECT_NEAR(179, right.right(), 2);
  EXPECT_LT(right.bottom(), 40) << "without DT_VCENTER the line sits at the top";

  // "&" underlines the next letter: the underlined text has ink below the plain one's.
  image.fill(QColor(38, 38, 38));
  RECT a{20, 20, 180, 60};
  // Only the columns of the "C" (no descender) are compared.
  SIZE c_size{};
  GetTextExtentPoint32(dc, "C", &c_size);
  // The "p" and "y" have descenders that could reach as low as the underline and hide the
  // difference, so the comparison stays within the width of the first letter.
  const QRect c_columns(20, 20, c_size.cx, 40);
  DrawText(dc, "&Copy", &a, DT_SINGLELINE);
  const QRect with = Ink(image, bg, c_columns);
  image.fill(QColor(38, 38, 38));
  DrawText(dc, "Copy", &a, DT_SINGLELINE);
  const QRect without = Ink(image, bg, c_columns);
  const QRect without_all = Ink(image, bg, QRect(20, 20, 160, 40));
  EXPECT_GT(with.bottom(), without.bottom());
  image.fill(QColor(38, 38, 38));
  DrawText(dc, "&Copy", &a, DT_SINGLELINE | DT_NOPREFIX);
  const QRect literal = Ink(image, bg, QRect(20, 20, 160, 40));
  EXPECT_GT(literal.width(), without_all.width()) << "with DT_NOPREFIX the & is drawn";

  // End ellipsis keeps a long text inside its rectangle even without clipping.
  image.fill(QColor(38, 38, 38));
  RECT narrow{20, 20, 80, 40};
  // DT_NOCLIP matters here: with clipping, a text that was not shortened would look as if it
  // fitted. The ink is then searched on the whole canvas, not just in the rectangle.
  DrawText(dc, "Device address(IPv4) and more", &narrow,
           DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  const QRect cut = Ink(image, bg, QRect(0, 0, 200, 120));
  EXPECT_LE(cut.right(), 80);

  SIZE ext{};
  GetTextExtentPoint32(dc, "Timeout", &ext);
  EXPECT_GT(ext.cx, 20);
  EXPECT_GE(ext.cy, 13);
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and writes the needed size into the rectangle. Since left is 0,
  // right is the width itself and must agree with GetTextExtentPoint32.
  DrawText(dc, "Timeout", &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(ext.cx, calc.right);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// An end ellipsis keeps the longest start of the text that fits with "..." by the text's
// real (shaped) width, whether the text is far too wide or only just, with narrow letters
// and kerning pairs: drawn, it is the same image as that start and "..." drawn plainly.
TEST_F(Canvas, EndEllipsisKeepsTheLongestStartThatFits) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  // The set mixes ordinary words, narrow letters, kerning pairs, a text short enough to fit whole
  // in some widths, and characters of several bytes.
  const std::string texts[] = {
      "Camera 12 on the second floor, column 3",
      "illlllllllllllllllllllllllllllllllllllllllllllllllllli",
      "AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAV To Ty Yo Wa",
      "192.168.100.200",
      "Kamera \xc3\xbc\xc3\xa4\xc3\xb6 \xe6\x9d\xb1\xe4\xba\xac second floor",
  };
  for (const std::string& text : texts) {
    for (const int width : {30, 57, 80, 101, 140}) {
      SCOPED_TRACE(text + " in " + std::to_string(width));
      // The answer when not even one character fits beside the dots.
      std::string expected = "...";
      // Each start is measured, and the loop does not stop at the first one that is too wide.
      // Kerning can make a longer text no wider than a shorter one, so the last candidate that
      // fits is the longest.
      for (std::size_t n = 1; n < text.size(); ++n) {
        // A UTF-8 continuation byte has the top bits 10, and cutting before one would split a
        // character. For the bytes 0xC3 0xBC, a cut before 0xBC is skipped because 0xBC & 0xC0 is
        // 0x80, while a cut before 0xC3 is allowed.
        if ((static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
          continue;  // inside a character
        SIZE ext{};
        const std::string candidate = text.substr(0, n) + "...";
        GetTextExtentPoint32(dc, candidate.c_str(), &ext);
        if (ext.cx <= width)
          expected = candidate;
      }
      // A text that fits without dots must be drawn whole, so this result overrides whatever the
      // loop found.
      SIZE whole{};
      GetTextExtentPoint32(dc, text.c_str(), &whole);
      if (whole.cx <= width)
        expected = text;

      image.fill(QColor(38, 38, 38));
      RECT r{10, 10, 10 + width, 30};
      DrawText(dc, text, &r, flags | DT_END_ELLIPSIS);
      // A deep copy, because the same image is refilled for the reference drawing.
      const QImage elided = image.copy();
      image.fill(QColor(38, 38, 38));
      // Has the same left, top and height as the elided rectangle but is 180 pixels wide, so the
      // expected text is drawn at the same place without being cut.
      RECT plain{10, 10, 190, 30};
      DrawText(dc, expected, &plain, flags);
      EXPECT_TRUE(elided == image) << "expected \"" << expected << "\"";
    }
  }
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST_F(Canvas, ClippingSaveRestoreAndOffscreenBitmaps) {
  // The returned level names the state from before the clip. Restoring it lifts the clip, so the
  // second fill reaches (25, 15), which the first one could not.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 10, 10, 20, 20);
  RECT all{0, 0, 200, 120};
  FillSolidRect(dc, &all, RGB(1, 2, 3));
  EXPECT_EQ(Rgb(1, 2, 3), image.pixel(15, 15));
  EXPECT_EQ(Rgb(38, 38, 38), image.pixel(25, 15));
  RestoreDC(dc, saved);
  FillSolidRect(dc, &all, RGB(4, 5, 6));
  EXPECT_EQ(Rgb(4, 5, 6), image.pixel(25, 15));

  HDC mem = CreateCompatibleDC(dc);
  // Made compatible with dc, not with mem: in Win32 a new memory context holds a one-pixel
  // monochrome bitmap, and a bitmap compatible with that would be monochrome as well.
  HBITMAP off = CreateCompatibleBitmap(dc, 30, 30);
  HGDIOBJ old = SelectObject(mem, off);
  RECT r{0, 0, 30, 30};
  FillSolidRect(mem, &r, RGB(9, 9, 9));
  // A single pixel at (5, 5). After the copy to (100, 50) it must appear at (105, 55), which
  // checks the offset as well as the colours.
  RECT dot{5, 5, 6, 6};
  FillSolidRect(mem, &dot, RGB(250, 250, 250));
  BitBlt(dc, 100, 50, 30, 30, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(Rgb(9, 9, 9), image.pixel(100, 50));
  EXPECT_EQ(Rgb(250, 250, 250), image.pixel(105, 55));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(off);
}

// A plain window drawn only through the context: own frame, background, text.
class PlainWindow : public Window {
 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<PlainWindow>(Window::GetMessageMap())
                                      .On(WM_NCCALCSIZE, &PlainWindow::OnNcCalcSize)
                                      .On(WM_NCPAINT, &PlainWindow::OnNcPaint)
                                      .On(WM_ERASEBKGND, &PlainWindow::OnEraseBkgnd)
                                      .On(WM_PAINT, &PlainWindow::OnPaint)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnNcCalcSize(WPARAM, LPARAM lp) {
    // Takes 3 pixels from the left, right and bottom and 26 from the top. A window of 200 by 100
    // keeps a client of 200 - 6 = 194 by 100 - 26 - 3 = 71.
    lorvane::test::InsetClient(lp, 3, 26);
    return 0;
  }
  LRESULT OnNcPaint(WPARAM, LPARAM) {
    // This context covers the whole window with (0, 0) at the frame's corner. The client area
    // therefore starts at (3, 26) in it.
    HDC dc = GetWindowDC();
    RECT w{};
    // The rectangle is in screen coordinates, so only its width and height are used below.
    GetWindowRect(&w);
    HBITMAP caption = LoadBitmap(149);
    DrawBitmapStretched(dc, RECT{0, 0, w.Width(), 26}, caption, RECT{0, 0, 277, 26});
    DeleteObject(caption);
    HBITMAP icon = LoadBitmap(207);
    DrawBitmap(dc, 4, 5, icon);
    DeleteObject(icon);
    HBITMAP close = LoadBitmap(132);
    DrawBitmap(dc, w.Width() - 20, 5, close);
    DeleteObject(close);
    HBRUSH frame = CreateSolidBrush(RGB(75, 75, 75));
    RECT body{0, 26, w.Width(), w.Height()};
    // Each ring moves in by one pixel at the left, right and bottom while the top stays at 26.
    // Three rings make a border as wide as the 3 pixels taken in OnNcCalcSize.
    for (int i = 0; i < 3; ++i) {
      FrameRect(dc, &body, frame);
      InflateRect(&body, -1, 0);
      body.bottom -= 1;
    }
    DeleteObject(frame);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // Drawn after the grey rings and over the outermost one, which leaves black at x 0 and grey
    // from x 1 on, as the test expects.
    RECT outline{0, 0, w.Width(), w.Height()};
    FrameRect(dc, &outline, black);
    DeleteObject(black);
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT text{26, 0, w.Width() - 30, 26};
    DrawText(dc, "Plain window", &text, DT_SINGLELINE | DT_VCENTER);
    // The context still has the font selected, so it is released before the font is deleted.
    ReleaseDC(dc);
    DeleteObject(font);
    return 0;
  }
  // WPARAM is the context to erase in. Returning TRUE reports the background as done, so that no
  // other brush is used for it.
  LRESULT OnEraseBkgnd(WPARAM wp, LPARAM) {
    RECT r{};
    GetClientRect(&r);
    FillSolidRect(reinterpret_cast<HDC>(wp), &r, RGB(38, 38, 38));
    return TRUE;
  }
  LRESULT OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT r{20, 20, 160, 60};
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    SelectObject(dc, pen);
    // Without a null brush the rectangle would be filled with the context's current brush and hide
    // the background painted by OnEraseBkgnd.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetTextColor(dc, RGB(236, 236, 236));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, "Client &area", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Puts a stock pen in place so that the pen made here can be deleted before painting ends.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    EndPaint(m_hWnd, &ps);
    return 0;
  }
};

TEST(WindowPainting, PlainWindowIsDrawnThroughTheContext) {
  PlainWindow w;
  ASSERT_TRUE(
      w.CreateEx(0, nullptr, "plain", WS_POPUP | WS_VISIBLE, RECT{50, 50, 250, 150}, nullptr, 0));
  RECT client{};
  w.GetClientRect(&client);
  EXPECT_EQ((RECT{0, 0, 194, 71}), client);
  const QImage img = RenderWindow(w.m_hWnd);
  ASSERT_EQ(QSize(200, 100), img.size());
  lorvane::test::SaveSnapshot("plain_window", img);
  EXPECT_EQ(Rgb(0, 0, 0), img.pixel(0, 50)) << "outline";
  EXPECT_EQ(Rgb(75, 75, 75), img.pixel(1, 50)) << "frame";
  EXPECT_EQ(Rgb(38, 38, 38), img.pixel(3 + 5, 26 + 5)) << "client background";
  EXPECT_EQ(Rgb(80, 80, 80), img.pixel(3 + 20, 26 + 20)) << "client ring at (20, 20)";
  // The ring covers client x 20 to 159 and y 20 to 59. The searched area starts one pixel inside
  // and is 138 by 38, so the ring itself is not taken for text. The text's centre is then expected
  // at client x (20 + 160) / 2 = 90.
  const QRect text = Ink(img, Rgb(38, 38, 38), QRect(3 + 21, 26 + 21, 138, 38));
  EXPECT_NEAR(3 + 90, text.center().x(), 3);

  // Drawing through GetDC outside painting shows without a repaint request.
  HDC dc = w.GetDC();
  RECT dot{100, 5, 110, 10};
  FillSolidRect(dc, &dot, RGB(0, 120, 216));
  w.ReleaseDC(dc);
  const QImage after = RenderWindow(w.m_hWnd);
  EXPECT_EQ(Rgb(0, 120, 216), after.pixel(3 + 105, 26 + 7));
}

// Every skin picture, magnified, on one sheet with its number.
TEST(Skin, ContactSheetShowsEveryPicture) {
  const std::vector<int> ids = lorvane::res::skin_ids();
  ASSERT_GE(ids.size(), 50u);
  constexpr int kScale = 3;
  constexpr int kColumns = 8;
  int row_height = 0;
  int x = 0;
  int y = 0;
  struct Placed {
    int id;
    QRect cell;
  };
  std::vector<Placed> placed;
  // The smallest cell width, 100 * 3 / 2 + 20 = 170 pixels, gives even a tiny picture room for its
  // number and size.
  const int cell_w = 100 * kScale / 2 + 20;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto img = lorvane::res::skin_image(ids[i]);
    ASSERT_TRUE(img.has_value());
    // A cell holds the magnified picture with 6 pixels on either side. Its height adds 28: 20
    // above for the label and 8 below.
    const int w = std::max(cell_w, img->width * kScale + 12);
    const int h = img->height * kScale + 28;
    // After eight pictures a new row starts below the tallest cell of the finished one. The height
    // must be added to y before it is reset.
    if (i % kColumns == 0 && i != 0) {
      x = 0;
      y += row_height;
      row_height = 0;
    }
    placed.push_back(Placed{ids[i], QRect(x, y, w, h)});
    x += w;
    row_height = std::max(row_height, h);
  }
  int width = 0;
  for (const auto& p : placed)
    width = std::max(width, p.cell.right() + 1);
  // The loop adds a row's height only when the next row begins, so the last row is added here.
  QImage sheet(width, y + row_height, QImage::Format_RGB32);
  sheet.fill(QColor(30, 30, 30));
  QPainter p(&sheet);
  p.setPen(QColor(200, 200, 200));
  for (const auto& pl : placed) {
    const auto img = lorvane::res::skin_image(pl.id);
    QImage q(img->width, img->height, QImage::Format_ARGB32);
    // Rows of a 32-bit QImage have no padding, so the whole picture can be copied in one block of
    // four bytes per pixel. This needs argb to hold exactly width times height values.
    std::memcpy(q.bits(), img->argb.data(), img->argb.size() * 4);
    const QRect target(pl.cell.left() + 6, pl.cell.top() + 20, img->width * kScale,
                       img->height * kScale);
    p.fillRect(target, QColor(38, 38, 38));
    // Without a smoothing hint QPainter scales by repeating pixels, so each one becomes a clean 3
    // by 3 square. The check further down depends on this.
    p.drawImage(target, q);
    p.drawText(pl.cell.left() + 6, pl.cell.top() + 14,
               QString::number(pl.id) + QStringLiteral("  %1×%2").arg(img->width).arg(img->height));
  }
  p.end();
  EXPECT_FALSE(lorvane::test::SaveSnapshot("skin_contact_sheet", sheet).empty());
  // Each picture's pixel is the middle of its magnified square: opaque pixels as drawn, clear
  // ones show the ground, partly clear ones (icon edges) are left out.
  for (const auto& pl : placed) {
    SCOPED_TRACE(pl.id);
    const auto img = lorvane::res::skin_image(pl.id);
    // The 6 is the cell's margin, and kScale / 2 = 1 moves to the middle of a 3 by 3 square.
    // Picture column 2 is thus read at cell offset 6 + 1 + 2 * 3 = 13.
    const int left = pl.cell.left() + 6 + kScale / 2;
    const int top = pl.cell.top() + 20 + kScale / 2;
    int wrong = 0;
    for (int py = 0; py < img->height; ++py) {
      for (int px = 0; px < img->width; ++px) {
        const std::uint32_t argb = img->At(px, py);
        const std::uint32_t alpha = argb >> 24;
        if (alpha != 0 && alpha != 0xFF)
          continue;
        const QRgb want = alpha == 0 ? Rgb(38, 38, 38) : argb;
        // Differences are counted rather than reported one by one, so a bad picture gives a single
        // failure with its number.
        if ((sheet.pixel(left + px * kScale, top + py * kScale) & 0xFFFFFF) != (want & 0xFFFFFF))
          ++wrong;
      }
    }
    EXPECT_EQ(0, wrong) << "pixels that differ from the picture";
    EXPECT_FALSE(
        Ink(sheet, Rgb(30, 30, 30), QRect(pl.cell.left(), pl.cell.top(), 60, 18)).isEmpty())
        << "the picture's number is written above it";
  }
}

}  // namespace

namespace {

using namespace win;

// Draws a one-pixel ring just inside the rectangle. The brush lives only for this call, so callers
// have nothing to free.
void Ring(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FrameRect(dc, &r, b);
  DeleteObject(b);
}

// The pictures put together the way the skinned frame and controls use them, to judge the
// skin as one piece.
TEST(Skin, PreviewOfAFrameDrawnFromThePictures) {
  const int W = 460;
  const int H = 330;
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor(38, 38, 38));
  HDC dc = CreateImageDC(&img);
  HBITMAP caption = LoadBitmap(149);
  DrawBitmapStretched(dc, RECT{0, 0, W + 2, 27}, caption, RECT{1, 1, 278, 28});
  Ring(dc, RECT{0, 0, W, H}, RGB(0, 0, 0));
  // The second value is the gap between a button's right side and the border. For 132 the left
  // edge is 460 - 1 - 4 - 16 = 439, and the offsets differ by 18, which leaves 2 pixels between
  // the 16-pixel slots.
  for (auto [id, offset] : {std::pair{145, 40}, std::pair{137, 22}, std::pair{132, 4}}) {
    HBITMAP b = LoadBitmap(id);
    DrawBitmap(dc, W - 1 - offset - 16, 5, b);
    DeleteObject(b);
  }
  HBITMAP hot_close = LoadBitmap(133);
  DrawBitmap(dc, W - 1 - 4 - 16 - 70, 5, hot_close);  // a hot close button beside, for looks
  DeleteObject(hot_close);
  RECT line{1, 26, W - 1, 27};
  FillSolidRect(dc, &line, RGB(50, 50, 50));
  // Each ring lies one pixel inside the one before, which builds a four-pixel border at x 1 to 4.
  for (int i = 0; i < 4; ++i)
    Ring(dc, RECT{1 + i, 27 + i, W - 1 - i, H - 1 - i}, RGB(75, 75, 75));
  // Goes over the bottom row of the innermost grey ring: for i = 3 the exclusive bottom is H - 4,
  // so that row is H - 5. It has to be drawn after the rings.
  RECT grey{5, H - 5, W - 5, H - 4};
  FillSolidRect(dc, &grey, RGB(108, 108, 108));
  // Six more rings take x 5 to 10 and start at y 27 to 32, so the panel's own edge lines begin at
  // (11, 33).
  for (int i = 0; i < 6; ++i)
    Ring(dc, RECT{5 + i, 27 + i, W - 5 - i, H - 5 - i}, RGB(0, 0, 0));
  RECT top{11, 33, W - 11, 34};
  FillSolidRect(dc, &top, RGB(62, 62, 62));
  RECT left{11, 33, 12, H - 11};
  FillSolidRect(dc, &left, RGB(62, 62, 62));
  RECT bottom{11, H - 12, W - 11, H - 11};
  FillSolidRect(dc, &bottom, RGB(22, 22, 22));
  // Starts at y 34 to leave the upper right corner to the lighter top line drawn before.
  RECT right{W - 12, 34, W - 11, H - 11};
  FillSolidRect(dc, &right, RGB(22, 22, 22));
  HBITMAP icon = LoadBitmap(207);
  DrawBitmap(dc, 4, 5, icon);
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWeight = FW_BOLD;
  HFONT caption_font = CreateFontIndirect(&lf);
  // The same description is changed and used again for the dialog font. The bold button font
  // further down is copied from this later state, so it has height 15, not 16.
  lf.lfHeight = 15;
  lf.lfWeight = FW_NORMAL;
  HFONT dialog_font = CreateFontIndirect(&lf);
  SelectObject(dc, caption_font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT title{26, 0, 300, 26};
  DrawText(dc, "Lorvane ver1.0.1", &title, DT_SINGLELINE | DT_VCENTER);

  // Radio buttons and check boxes with their labels.
  SelectObject(dc, dialog_font);
  const struct {
    int id;
    const char* text;
    bool enabled;
  } rows[] = {{150, "Obtain IP address automatically", true},
              {151, "Use the following IP address", true},
              {153, "Use the following DNS server address", false},
              {155, "After getting response of ping, the IP will be skipped", true},
              {154, "Unticked", true},
              {158, "Indeterminate", true}};
  // Rows are 22 pixels apart, which puts the six pictures at y 44, 66, 88, 110, 132 and 154. The
  // list of copies checked at the end repeats these positions and must change with them.
  int y = 44;
  for (const auto& r : rows) {
    HBITMAP b = LoadBitmap(r.id);
    DrawBitmap(dc, 24, y, b);
    DeleteObject(b);
    SetTextColor(dc, r.enabled ? RGB(236, 236, 236) : RGB(104, 104, 104));
    RECT t{49, y, 300, y + 20};
    DrawText(dc, r.text, &t, DT_SINGLELINE | DT_VCENTER);
    y += 22;
  }

  // A header with a sort arrow, and two rows under it.
  const int hx = 24;
  const int hy = 184;
  const int widths[] = {142, 112, 90};
  const char* titles[] = {"Device address(IPv4)", "MAC address", "Model"};
  int x = hx;
  for (int i = 0; i < 3; ++i) {
    const bool hot = i == 1;
    HBITMAP l = LoadBitmap(hot ? 177 : 175);
    HBITMAP m = LoadBitmap(hot ? 174 : 172);
    HBITMAP r = LoadBitmap(hot ? 180 : 178);
    // A header cell is a two-pixel cap on each side and a middle piece stretched between them. For
    // the first column of 142 pixels the middle covers 138. All three are stretched from 18 to 22
    // pixels in height.
    DrawBitmapStretched(dc, RECT{x, hy, x + 2, hy + 22}, l, RECT{0, 0, 2, 18});
    DrawBitmapStretched(dc, RECT{x + 2, hy, x + widths[i] - 2, hy + 22}, m, RECT{0, 0, 2, 18});
    DrawBitmapStretched(dc, RECT{x + widths[i] - 2, hy, x + widths[i], hy + 22}, r,
                        RECT{0, 0, 2, 18});
    SetTextColor(dc, RGB(180, 180, 180));
    RECT t{x + 6, hy, x + widths[i] - 10, hy + 22};
    DrawText(dc, titles[i], &t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (i == 0) {
      HIMAGELIST arrows = ImageList_Create(11, 18, ILC_COLOR32 | ILC_MASK, 0, 2);
      HBITMAP up = LoadBitmap(164);
      ImageList_AddMasked(arrows, up, RGB(255, 0, 255));
      // The 11 by 18 arrow starts 13 pixels before the column's right edge, which leaves 2 pixels
      // there, and it is centred in the 22-pixel header with 2 above and 2 below.
      ImageList_Draw(arrows, 0, dc, x + widths[i] - 13, hy + 2, ILD_NORMAL);
      ImageList_Destroy(arrows);
      DeleteObject(up);
    }
    DeleteObject(l);
    DeleteObject(m);
    DeleteObject(r);
    x += widths[i];
  }
  for (int row = 0; row < 3; ++row) {
    // By now x has moved past the last column, to 24 + 142 + 112 + 90 = 368, so the bands are as
    // wide as the whole header. Each is 21 pixels high.
    RECT band{hx, hy + 22 + row * 21, x, hy + 43 + row * 21};
    FillSolidRect(dc, &band,
                  row == 1 ? RGB(0, 120, 216) : (row % 2 ? RGB(59, 59, 59) : RGB(48, 48, 48)));
    SetTextColor(dc, RGB(236, 236, 236));
    RECT t{hx + 2, band.top, hx + 140, band.bottom};
    DrawText(dc,
             row == 0   ? "192.168.0.9"
             : row == 1 ? "192.168.0.10"
                        : "192.168.0.21",
             &t, DT_SINGLELINE | DT_VCENTER);
  }

  // A vertical scroll bar from its cells: arrow, track, thumb with grip, track, arrow.
  HBITMAP bar = LoadBitmap(182);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bar);
  const int sx = x + 4;
  BitBlt(dc, sx, hy, 18, 18, mem, 0, 0, SRCCOPY);
  // The second track tile starts at hy + 36 and runs on to hy + 54, past the thumb's top at hy +
  // 40. The thumb is drawn afterwards and covers the excess.
  for (int ty = hy + 18; ty < hy + 40; ty += 18)
    BitBlt(dc, sx, ty, 18, 18, mem, 54, 0, SRCCOPY);
  for (int ty = hy + 40; ty < hy + 80; ty += 18) {
    // Nothing drawn later would hide an overrun in the same way here, so the last tile is cut to
    // size: tiles start at hy + 40, 58 and 76, and the third is min(18, 4) = 4 pixels high.
    BitBlt(dc, sx, ty, 18, std::min(18, hy + 80 - ty), mem, 72, 36, SRCCOPY);
  }
  // The ten-pixel grip from hy + 55 to 65 sits in the middle of the thumb, which spans hy + 40 to
  // 80. It must come after the thumb's tiles.
  BitBlt(dc, sx, hy + 55, 18, 10, mem, 36, 20, SRCCOPY);
  for (int ty = hy + 80; ty < hy + 92; ty += 18) {
    BitBlt(dc, sx, ty, 18, std::min(18, hy + 92 - ty), mem, 54, 0, SRCCOPY);
  }
  BitBlt(dc, sx, hy + 92, 18, 18, mem, 18, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bar);

  // Push buttons: normal, hot and disabled faces with their bold captions.
  LOGFONT bold = lf;
  bold.lfWeight = FW_BOLD;
  HFONT bold_font = CreateFontIndirect(&bold);
  SelectObject(dc, bold_font);
  // Draws one button face at x 300 without its key colour, then the caption centred over the same
  // 80 by 26 pixels. The three calls differ only in picture, height on the panel and ink.
  const auto push_face = [&](int bitmap_id, int face_top, COLORREF ink, const char* text) {
    HBITMAP face = LoadBitmap(bitmap_id);
    DrawBitmapKeyed(dc, 300, face_top, face, RGB(255, 0, 255));
    DeleteObject(face);
    SetTextColor(dc, ink);
    RECT r{300, face_top, 380, face_top + 26};
    DrawText(dc, text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  };
  push_face(195, 44, RGB(216, 216, 216), "Set");
  push_face(197, 80, RGB(255, 255, 255), "Cancel");
  push_face(198, 116, RGB(104, 104, 104), "Set");
  // A predefined system icon is shared, so it is not destroyed with the other objects below.
  HICON info = LoadIcon(IDI_INFORMATION);
  DrawIcon(dc, 396, 44, info);
  HBITMAP grip = LoadBitmap(131);
  DrawBitmap(dc, W - 20 - 16, H - 20 - 16, grip);

  // The bold font is still selected, so a stock font takes its place before the fonts are deleted.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(caption_font);
  DeleteObject(dialog_font);
  DeleteObject(bold_font);
  DeleteObject(caption);
  DeleteObject(icon);
  DeleteObject(grip);
  DeleteDC(dc);
  EXPECT_FALSE(lorvane::test::SaveSnapshot("skin_preview", img).empty());

  // The pictures copied one to one are there pixel for pixel.
  const struct {
    int id;
    int x;
    int y;
  } copies[] = {{132, W - 21, 5}, {137, W - 39, 5}, {145, W - 57, 5}, {133, W - 91, 5},
                {207, 4, 5},      {150, 24, 44},    {151, 24, 66},    {153, 24, 88},
                {155, 24, 110},   {154, 24, 132},   {158, 24, 154},   {131, W - 36, H - 36}};
  for (const auto& c : copies) {
    SCOPED_TRACE(c.id);
    HBITMAP b = LoadBitmap(c.id);
    const QImage picture = ImageOf(b);
    EXPECT_TRUE(ShowsCell(img, c.x, c.y, picture.width(), picture.height(), picture, 0, 0));
    DeleteObject(b);
  }
  HBITMAP bar_again = LoadBitmap(182);
  const QImage bar_cells = ImageOf(bar_again);
  DeleteObject(bar_again);
  // The cell offsets are those of the BitBlt calls: (0, 0) for the up arrow, (18, 0) for the down
  // arrow and (36, 20) for the grip.
  EXPECT_TRUE(ShowsCell(img, sx, hy, 18, 18, bar_cells, 0, 0)) << "the up arrow";
  EXPECT_TRUE(ShowsCell(img, sx, hy + 92, 18, 18, bar_cells, 18, 0)) << "the down arrow";
  EXPECT_TRUE(ShowsCell(img, sx, hy + 55, 18, 10, bar_cells, 36, 20)) << "the grip";
  // Keyed copies leave the key out: the face's corner shows the panel, the arrow's ground
  // the header under it, and no key-coloured pixel is left anywhere.
  EXPECT_TRUE(LeavesOutTheKey(img));
  EXPECT_EQ(Rgb(38, 38, 38), img.pixel(300, 44)) << "the normal face's corner";
  // The opposite corner of the third button: 300 + 79 = 379 and 116 + 25 = 141.
  EXPECT_EQ(Rgb(38, 38, 38), img.pixel(379, 141)) << "the disabled face's corner";
  HBITMAP normal_face = LoadBitmap(195);
  // Face pixel (4, 13) is close to the left edge, away from the centred caption, so it must come
  // through unchanged.
  EXPECT_EQ(ImageOf(normal_face).pixel(4, 13) & 0xFFFFFF, img.pixel(304, 57) & 0xFFFFFF);
  DeleteObject(normal_face);
  const QRect first_arrow(hx + widths[0] - 13, hy + 2, 11, 18);
  EXPECT_FALSE(Ink(img, img.pixel(first_arrow.topLeft()), first_arrow).isEmpty())
      << "the sort arrow is drawn on the header";
  // The row bands: even, selected, even again, away from their text.
  EXPECT_EQ(Rgb(48, 48, 48), img.pixel(300, hy + 32));
  EXPECT_EQ(Rgb(0, 120, 216), img.pixel(300, hy + 53));
  EXPECT_EQ(Rgb(48, 48, 48), img.pixel(300, hy + 74));
  EXPECT_EQ(Rgb(0, 120, 216), img.pixel(396 + 16, 44 + 28)) << "the information icon's disc";
  EXPECT_EQ(Rgb(0, 0, 0), img.pixel(0, H / 2)) << "the outline";
  EXPECT_EQ(Rgb(75, 75, 75), img.pixel(1, H / 2)) << "the border rings";
}

}  // namespace

namespace {

using namespace win;

// The desktop's transparent copy with a one-bit mask: XOR the picture, AND the mask, XOR the
// picture again; pixels of the key colour leave the target as it was.
TEST(MaskedCopy, MonochromeMaskWithXorAndXorKeepsKeyPixels) {
  QImage target(100, 40, QImage::Format_RGB32);
  target.fill(QColor(38, 38, 38));
  HDC dc = CreateImageDC(&target);
  HBITMAP face = LoadBitmap(195);
  const SIZE s = face->Size();
  HDC face_dc = CreateCompatibleDC(dc);
  HGDIOBJ old_face = SelectObject(face_dc, face);
  // One plane and one bit per pixel: the mask stores only whether a pixel is key or picture.
  HBITMAP mask = CreateBitmap(s.cx, s.cy, 1, 1, nullptr);
  HDC mask_dc = CreateCompatibleDC(dc);
  HGDIOBJ old_mask = SelectObject(mask_dc, mask);
  // In a copy from colour to one bit, source pixels equal to the source context's background
  // colour become 1 and the others 0. The key colour must therefore be set on face_dc before the
  // mask is made.
  SetBkColor(face_dc, RGB(255, 0, 255));
  BitBlt(mask_dc, 0, 0, s.cx, s.cy, face_dc, 0, 0, SRCCOPY);
  // Copying one bit to colour goes the other way: 1 becomes the target's background colour and 0
  // its text colour. White and black make the mask all ones on key pixels and zero elsewhere, as
  // the AND step needs.
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  // On a key pixel, 0x262626 XOR 0xFF00FF is 0xD926D9. AND with white keeps it, and the second XOR
  // gives 0x262626 back. On a picture pixel the AND with black leaves 0, and the second XOR then
  // writes the picture's own colour. The three steps work only in this order.
  BitBlt(dc, 10, 5, s.cx, s.cy, face_dc, 0, 0, SRCINVERT);
  BitBlt(dc, 10, 5, s.cx, s.cy, mask_dc, 0, 0, SRCAND);
  BitBlt(dc, 10, 5, s.cx, s.cy, face_dc, 0, 0, SRCINVERT);
  EXPECT_EQ(qRgb(38, 38, 38), target.pixel(10, 5)) << "key-coloured corner";
  // Face pixel (40, 13) copied to (10, 5) is target pixel (50, 18).
  EXPECT_EQ(ImageOf(face).pixel(40, 13) & 0xFFFFFF, target.pixel(50, 18) & 0xFFFFFF);
  // The old bitmaps go back into both memory contexts first, so the mask and the face are no
  // longer in use when they are deleted.
  SelectObject(mask_dc, old_mask);
  SelectObject(face_dc, old_face);
  DeleteDC(mask_dc);
  DeleteDC(face_dc);
  DeleteDC(dc);
  DeleteObject(mask);
  DeleteObject(face);
}

}  // namespace
