// The main window's two children, the device panel (template 104) and the settings window
// (template 194). Only the main window's files include this.
#pragma once

#include "app/main/dodudir_dlg.h"
#include "platform/ui/dialog.h"
#include "settings/windows/network_setting_dlg.h"

struct CDODudirDlg::Children {
  win::Dialog panel{104};
  CNetworkSettingDlg settings;
};
