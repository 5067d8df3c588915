#include "tests/ui/main_window_test_support.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_test_support.h"

namespace lorvane::test {

void OpenMainWindow(CDODudirDlg& dlg) {
  ASSERT_TRUE(dlg.Create(CDODudirDlg::kTemplate, nullptr));
  dlg.ShowWindow(win::SW_SHOW);
  ProcessEvents(20);
}

}  // namespace lorvane::test
