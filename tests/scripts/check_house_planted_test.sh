#!/usr/bin/env bash
# The house check finds what it is there to find: each planted fault in a copy of the code is
# reported (and fails the check), and each planted include the house allows is not.
# Usage: check_house_planted_test.sh SOURCE_ROOT
set -euo pipefail
src=${1:?usage: check_house_planted_test.sh SOURCE_ROOT}
check=$src/scripts/check-house
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A copy of the code the check reads (no build folders, tests or data).
(cd "$src" && find . \( -path './build*' -o -path './tests' -o -path './bench' -o -path './fuzz' \
  -o -path './.git' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  tar --null -cf - -T -) | (mkdir "$work/clean" && cd "$work/clean" && tar -xf -)

# plant FILE LINE EXPECT: EXPECT is the rule's words for a fault, "ok" for an allowed line.
plant() {
  local file=$1 line=$2 expect=$3 tree=$work/tree out status=0
  rm -rf "$tree" && cp -a "$work/clean" "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >>"$tree/$file"
  out=$("$check" "$tree" 2>&1) || status=$?
  if [ "$expect" = ok ]; then
    if grep -q "^$file:" <<<"$out"; then
      echo "FAIL: $file: '$line' is allowed but was reported: $(grep "^$file:" <<<"$out")"
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 1 ] || ! grep -q "^$file:[0-9]*: $expect" <<<"$out"; then
    echo "FAIL: $file: '$line' not reported as \"$expect\" (exit $status)"
    failures=$((failures + 1))
  fi
}

up="include goes up or across the house"
qt="Qt include outside the window system"
qt_layer="Qt include in the window layer outside detail"
floor="detail includes the window API above it"
colour="skin colour written outside res/skin/palette.h"

plant ui/planted.h '#include "app/device_records.h"' "$up"
plant platform/ui/planted.cpp '#include "ui/skin.h"' "$up"
plant comlib/planted.cpp '#include "discovery/unsi_entry.h"' "$up"
plant app/windows/planted.cpp '#include "settings/windows/network_setting_dlg.h"' "$up"
plant app/planted.cpp '#include "program/dodudir_dlg.h"' "$up"
plant settings/planted.cpp '#include "discovery/host.h"' "$up"
plant tools/cli/planted.cpp '#include "discovery/vexo/adapter_socket.h"' "$up"
plant tools/cli/planted.cpp '#include "app/windows/kpx_device_list_view.h"' "$up"
plant tools/camsim/planted.cpp '#include "discovery/vexo/messages.h"' "$up"
plant res/planted.cpp '#include "platform/ui/window.h"' "$up"
plant win/planted.h '#include "res/strings/string_ids.h"' "$up"
plant discovery/planted.cpp '#include "discovery/vexo/dm_vexo.h"' "$up"
plant discovery/vexo/planted.cpp '#include "discovery/unsi_entry.h"' "$up"
# Indented includes and a blank after the "#" are includes all the same.
plant ui/planted.h '  #include "app/device_records.h"' "$up"
plant ui/planted.cpp '# include "app/device_records.h"' "$up"
plant ui/planted.cpp $'\t#  include <QImage>' "$qt"
plant app/planted.cpp '#include <QImage>' "$qt"
plant platform/ui/planted.h '#include <QFont>' "$qt_layer"
plant platform/ui/planted.cpp '#include <QImage>' "$qt_layer"
plant platform/ui/window.cpp '#include <QtWidgets/QWidget>' "$qt_layer"
# platform/ui/detail is the floor below the window API: none of the API's headers, nor the
# layer's own headers above detail, even in a file that still has an include of the API to go.
plant platform/ui/detail/planted.cpp '#include "platform/ui/win_api.h"' "$floor"
plant platform/ui/detail/planted.h '#include "platform/ui/window.h"' "$floor"
plant platform/ui/detail/planted.cpp '#include "platform/ui/dc.h"' "$floor"
plant platform/ui/detail/planted.cpp '#include "platform/ui/menu.h"' "$floor"
plant platform/ui/detail/planted.cpp '#include "platform/ui/commctrl.h"' "$floor"
plant platform/ui/detail/planted.cpp '#include "platform/ui/system_menu.h"' "$floor"
plant platform/ui/detail/accessible_table.cpp '#include "platform/ui/dc.h"' "$floor"
plant platform/ui/detail/accessible.cpp '#include "platform/ui/menu.h"' "$floor"
plant platform/ui/detail/input.cpp '#include "platform/ui/window.h"' "$floor"
plant platform/ui/detail/core.cpp '#include "platform/ui/win_api.h"' "$floor"
plant platform/ui/detail/planted.cpp '#include "ui/skin.h"' "$up"
plant settings/windows/planted.cpp '#include <QtCore/QString>' "$qt"
plant win/planted.h '#include <QRect>' "$qt"
plant ui/planted.cpp 'const auto grey = RGB(38, 38, 38);' "$colour"
plant app/windows/planted.cpp 'painter.fillRect(r, QColor(0,120,216));' "$colour"
# The pictures' shades count as the skin's colours, written in braces as well.
plant res/skin/planted.cpp 'constexpr Rgb kLine{110, 110, 110};' "$colour"
plant ui/planted.cpp 'const COLORREF track = RGB(30, 30, 30);' "$colour"

plant platform/ui/detail/planted.h '#include <QFont>' ok
plant platform/ui/detail/planted.cpp '#include <QtGui/QImage>' ok
plant platform/ui/edit.cpp '#include <QLineEdit>' "$qt_layer"
plant platform/ui/detail/planted.cpp '#include "platform/ui/geometry.h"' ok
plant platform/ui/detail/planted.cpp '#include "platform/ui/text_layout.h"' ok
plant platform/ui/detail/planted.cpp '#include "platform/ui/detail/core.h"' ok
plant platform/ui/detail/planted.cpp '#include "win/constants.h"' ok
plant platform/ui/detail/planted.cpp '#include "res/skin/palette.h"' ok
plant platform/ui/planted.cpp '#include "platform/ui/detail/core.h"' ok
plant program/main.cpp '#include <QApplication>' ok
plant discovery/vexo/planted.cpp '#include "discovery/dm.h"' ok
plant settings/planted.cpp '#include "app/device_records.h"' ok
plant tools/cli/planted.cpp '#include "settings/device_operation.h"' ok
plant res/planted.cpp '#include "win/constants.h"' ok
plant ui/planted.cpp 'dc.SetTextColor(RGB(255, 255, 255));' ok

[ "$failures" -eq 0 ] || { echo "$failures planted case(s) went wrong"; exit 1; }
echo "every planted case went as expected"
