// Dialogs from the resource templates: modal (own nested loop until EndDialog) or modeless
// children. Controls are created from the template with the dialog's font; the object gets
// WM_INITDIALOG as OnInitDialog, and IDOK / IDCANCEL as OnOK / OnCancel.
#pragma once

#include "platform/ui/dialog_units.h"
#include "platform/ui/window.h"

namespace win {

class Dialog : public Window {
 public:
  explicit Dialog(UINT template_id = 0, HWND parent = nullptr)
      : template_id_(template_id), parent_(parent) {}

  // Modeless: the window is created (as a child when the template says WS_CHILD).
  bool Create(UINT template_id, HWND parent);
  // Modal: disables the owner's top-level window, runs a nested loop until EndDialog, then
  // destroys the window and returns the result (-1 when it could not be created).
  LRESULT DoModal();
  bool EndDialog(LRESULT result);

  virtual BOOL OnInitDialog() { return TRUE; }
  // Dialog keys for top-level dialogs (see IsDialogMessage).
  bool PreTranslateMessage(MSG* msg) override;
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  UINT template_id() const { return template_id_; }

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnInitDialogMessage(WPARAM, LPARAM);
  void OnOkCommand() { OnOK(); }
  void OnCancelCommand() { OnCancel(); }
  UINT template_id_;
  HWND parent_;
};

// Creates the window of template id (null when there is none). attach receives its messages
// from the first one on.
HWND CreateDialogFromTemplate(int id, HWND parent, Window* attach, LPARAM init_param = 0);
bool EndDialog(HWND dialog, LRESULT result);
// Dialog keys of a top-level dialog: Esc gives IDCANCEL; Enter clicks the focused push button,
// else the default button (IDOK). Keys that the focused control wants (WM_GETDLGCODE) and
// keys in child dialogs are left alone. True when the key was used.
bool IsDialogMessage(HWND dialog, MSG* msg);
// Runs the window modally: nested loop until EndDialog, then destroys it. The caller disables
// the owner first (before creating the dialog, so that it is disabled during WM_INITDIALOG)
// and enables it again afterwards.
LRESULT RunModalLoop(HWND dialog);
// Base units of a dialog (from its font).
DialogBaseUnits GetDialogBaseUnits(HWND dialog);
bool MapDialogRect(HWND dialog, RECT* rect);

}  // namespace win
