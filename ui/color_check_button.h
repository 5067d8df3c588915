// Skinned check box: unchecked, checked and a third (indeterminate) state that only
// SetCheckState(2) shows; a click from the third state gives checked.
#pragma once

#include "ui/color_box_button.h"

class CColorCheckButton : public CColorBoxButton {
 public:
  CColorCheckButton();

  // 2 shows the indeterminate square; any other value clears it and sets checked = value != 0.
  void SetCheckState(int state);
  // 2 when indeterminate, 1 when checked, else 0.
  int GetCheckState() const;

  int m_bIndeterminate = 0;

 protected:
  const win::MessageMap* GetMessageMap() const override;
  int BoxImage(bool enabled) const override;

  win::LRESULT OnSetCheck(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnGetCheck(win::WPARAM wp, win::LPARAM lp);
  bool OnClicked();
};
