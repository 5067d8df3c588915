#include "ui/color_check_button.h"

#include "win/constants.h"
#include "ui/button_logic.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

CColorCheckButton::CColorCheckButton()
    : CColorBoxButton(skin::kCheckBitmaps, 6, 20, /*single_line=*/false) {}

const MessageMap* CColorCheckButton::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CColorCheckButton>(CColorBoxButton::GetMessageMap())
                                    .On(BM_SETCHECK, &CColorCheckButton::OnSetCheck)
                                    .On(BM_GETCHECK, &CColorCheckButton::OnGetCheck)
                                    .OnReflectCommand(BN_CLICKED, &CColorCheckButton::OnClicked)
                                    .Build();
  return &map;
}

void CColorCheckButton::SetCheckState(int state) {
  // m_nChecked keeps its old value here, so readers must test m_bIndeterminate first.
  if (state == 2) {
    m_bIndeterminate = 1;
  } else {
    m_bIndeterminate = 0;
    m_nChecked = state != 0 ? 1 : 0;
  }
  // Before attachment there is no window to redraw; the stored state shows at the first paint.
  if (m_hWnd != nullptr)
    Invalidate();
}

int CColorCheckButton::GetCheckState() const {
  if (m_bIndeterminate)
    return 2;
  return m_nChecked == 1 ? 1 : 0;
}

// The message form never shows the third state: BST_INDETERMINATE checks the box.
LRESULT CColorCheckButton::OnSetCheck(WPARAM wp, LPARAM) {
  SetCheckState(wp == BST_CHECKED || wp == BST_INDETERMINATE ? 1 : 0);
  return 0;
}

LRESULT CColorCheckButton::OnGetCheck(WPARAM, LPARAM) {
  return GetCheckState();
}

// The parent hears of the click as well.
bool CColorCheckButton::OnClicked() {
  if (m_bIndeterminate) {
    m_nChecked = 1;
    m_bIndeterminate = 0;
  } else {
    // From indeterminate, one click gives 1 and a second gives 0.
    m_nChecked = m_nChecked ? 0 : 1;
  }
  Invalidate();
  return false;
}

int CColorCheckButton::BoxImage(bool enabled) const {
  return lorvane::ui::CheckBoxImage(m_bIndeterminate != 0, m_nChecked == 1, enabled);
}
