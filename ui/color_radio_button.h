// Skinned radio button. A click does not change it: its owner sets the states of a group.
#pragma once

#include "ui/color_box_button.h"

class CColorRadioButton : public CColorBoxButton {
 public:
  CColorRadioButton();

  void SetCheckState(bool checked);
  // 1 when checked, else 0.
  int GetCheckState() const { return m_nChecked == 1 ? 1 : 0; }

 protected:
  const win::MessageMap* GetMessageMap() const override;
  int BoxImage(bool enabled) const override;

  win::LRESULT OnSetCheck(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnGetCheck(win::WPARAM wp, win::LPARAM lp);
};
