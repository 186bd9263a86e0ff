#include "shell/ImageClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace quorvane {

bool PutClipboardImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || image.isNull()) return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return false;
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), png);
    clipboard->setMimeData(data);
    // Reading back is the only way to learn whether the platform took ownership.
    const QMimeData* held = clipboard->mimeData();
    return held && held->hasFormat(QStringLiteral("image/png"));
}

}  // namespace quorvane
