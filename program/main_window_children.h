// The main window's two children, the device panel (template 104) and the settings window
// (template 194). Only the main window's files include this.
#pragma once

#include "app/windows/device_view_dlg.h"
#include "program/dodudir_dlg.h"
#include "settings/windows/network_setting_dlg.h"

struct CDODudirDlg::Children {
  CDeviceViewDlg panel;
  CNetworkSettingDlg settings;
};
