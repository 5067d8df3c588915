/*
 * Turns an attached button owner-drawn and paints its box image, text and focus frame from state
 * kept in the object. Attaching switches the style, after which draw requests arrive in DrawItem,
 * where the derived class picks the image through BoxImage. The font and image list made in the
 * constructor serve each paint and live until the destructor.
 */
#include "ui/color_box_button.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "ui/button_keys.h"
#include "ui/dbl_buffer_dc.h"
#include "ui/fonts.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

CColorBoxButton::CColorBoxButton(const int* image_ids, int image_count, int image_height,
                                 bool single_line)
    : m_bSingleLine(single_line ? 1 : 0),
      m_crText(skin::kText),
      m_crTextDisabled(skin::kTextDisabled) {
  m_font = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
  m_images = ImageList_Create(20, image_height, ILC_COLOR | ILC_MASK, 2, 0);
  for (int i = 0; i < image_count; ++i) {
    HBITMAP bmp = LoadBitmap(image_ids[i]);
    ImageList_Add(m_images, bmp, nullptr);
    DeleteObject(bmp);
  }
}

CColorBoxButton::~CColorBoxButton() {
  // Comes before the two deletions because DrawItem uses both the image list and the font.
  DestroyDetached();
  ImageList_Destroy(m_images);
  DeleteObject(m_font);
}

const MessageMap* CColorBoxButton::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CColorBoxButton>(Window::GetMessageMap())
                                    .On(WM_ERASEBKGND, &CColorBoxButton::OnEraseBkgnd)
                                    .On(WM_LBUTTONDBLCLK, &CColorBoxButton::OnLButtonDblClk)
                                    .Build();
  return &map;
}

bool CColorBoxButton::PreTranslateMessage(MSG* msg) {
  lorvane::ui::TranslateEnterToSpace(msg);
  return Window::PreTranslateMessage(msg);
}

void CColorBoxButton::PreSubclassWindow() {
  // Read before the next line replaces the button type, or the template's own style would be lost.
  m_nStyleAtAttach = static_cast<int>(GetStyle());
  SendMessage(BM_SETSTYLE, BS_OWNERDRAW, TRUE);
  Window::PreSubclassWindow();
}

LRESULT CColorBoxButton::OnEraseBkgnd(WPARAM, LPARAM) {
  // DrawItem fills the whole item itself, so a separate erase would only add flicker.
  return FALSE;
}

// A double-click counts as two clicks: the second press is delivered as a press.
LRESULT CColorBoxButton::OnLButtonDblClk(WPARAM wp, LPARAM lp) {
  SendMessage(WM_LBUTTONDOWN, wp, lp);
  return Default();
}

void CColorBoxButton::DrawItem(DRAWITEMSTRUCT* dis) {
  const RECT item = dis->rcItem;
  CDblBufferDC buffer(dis->hDC, item);
  HDC dc = buffer;
  HGDIOBJ old_font = SelectObject(dc, m_font);
  // Saved after the font is selected: RestoreDC resets text colour and background mode but leaves
  // m_font in place, and the last line puts the old font back.
  const int saved = SaveDC(dc);

  FillSolidRect(dc, &item, skin::kPanel);
  ImageList_Draw(m_images, BoxImage(IsWindowEnabled()), dc, item.left, item.top, ILD_NORMAL);

  const std::string text = GetWindowText();
  RECT text_rect = item;
  // 20 pixels of box image plus a gap of 5.
  text_rect.left += 25;
  if (!text.empty()) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (dis->itemState & ODS_DISABLED) ? m_crTextDisabled : m_crText);
    // DT_VCENTER works only together with DT_SINGLELINE; with 0 the text starts at the top and may
    // run over several lines.
    DrawText(dc, text, &text_rect, m_bSingleLine ? (DT_VCENTER | DT_SINGLELINE) : 0);
  }
  if ((dis->itemState & ODS_FOCUS) && m_bDrawFocus) {
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_DOT, 1, skin::kFocusDots);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    // For an item 100 x 20 at the origin the text starts at 25, so the frame runs from x 23 to 97
    // and y 0 to 19.
    const int l = text_rect.left - 2, t = text_rect.top;
    const int r = text_rect.right - 2 - 1, b = text_rect.bottom - 1;
    const POINT frame[] = {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}};
    Polyline(dc, frame, 5);
    // The pen must leave the device context before it is deleted.
    SelectObject(dc, old_pen);
    DeleteObject(pen);
  }
  RestoreDC(dc, saved);
  SelectObject(dc, old_font);
}
