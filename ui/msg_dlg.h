// The program's message box: a modal skinned dialog with one text and a caption from the
// string table, an error or information icon and an "OK" button. One object lives for the
// whole run; its window exists only while a message is shown.
#pragma once

#include <string>

#include "ui/base_dialog.h"
#include "ui/text_button.h"

class CMsgDlg : public CBaseDialog {
 public:
  explicit CMsgDlg(win::HWND parent = nullptr);
  ~CMsgDlg() override;

  // Shows the message modally and returns when the user closed it. icon_kind: 100 error,
  // 101 information; any other kind shows no icon and no button.
  void ShowMessage(int message_id, int caption_id, int icon_kind);

  win::BOOL OnInitDialog() override;

  const std::string& GetMessageText() const { return m_strMessage; }
  int GetIconKind() const { return m_nIconKind; }
  CTextButton& OkButton() { return m_btnOK; }

 protected:
  const win::MessageMap* GetMessageMap() const override;

  void OnOkButton();
  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);

  CTextButton m_btnOK;
  int m_nMessageId = 0;
  int m_nCaptionId = 0;
  int m_nIconKind = 0;
  std::string m_strMessage;

 private:
  win::HWND owner_ = nullptr;
};
