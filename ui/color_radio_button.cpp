#include "ui/color_radio_button.h"

#include "win/constants.h"
#include "ui/button_logic.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

CColorRadioButton::CColorRadioButton()
    : CColorBoxButton(skin::kRadioBitmaps, 4, 21, /*single_line=*/true) {}

const MessageMap* CColorRadioButton::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CColorRadioButton>(CColorBoxButton::GetMessageMap())
                                    .On(BM_SETCHECK, &CColorRadioButton::OnSetCheck)
                                    .On(BM_GETCHECK, &CColorRadioButton::OnGetCheck)
                                    .Build();
  return &map;
}

void CColorRadioButton::SetCheckState(bool checked) {
  m_nChecked = checked ? 1 : 0;
  // The state may be set before the window exists; it is then simply kept for later painting.
  if (m_hWnd != nullptr)
    Invalidate();
}

LRESULT CColorRadioButton::OnSetCheck(WPARAM wp, LPARAM) {
  // There are only two states here, so BST_INDETERMINATE counts as checked and any other value
  // clears the button.
  SetCheckState(wp == BST_CHECKED || wp == BST_INDETERMINATE);
  return 0;
}

LRESULT CColorRadioButton::OnGetCheck(WPARAM, LPARAM) {
  return GetCheckState();
}

int CColorRadioButton::BoxImage(bool enabled) const {
  return lorvane::ui::RadioButtonImage(m_nChecked == 1, enabled);
}
