#include "shell/TextClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvane {

bool PutClipboardText(const std::string& utf8) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    clipboard->setText(text);
    // Reading back is the only way to learn whether the platform took ownership.
    return clipboard->text() == text;
}

}  // namespace quorvane
