/*
 * Moves plain text between the desktop's clipboard and the program's strings, converting from and
 * to UTF-8 on the way.
 */
#include "platform/ui/detail/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace win::detail {

std::string DesktopClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void SetDesktopClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace win::detail
