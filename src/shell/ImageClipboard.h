#pragma once
// A picture on the desktop clipboard, offered as image/png (and the other
// image types Qt converts to on request).
class QImage;

namespace quorvane {

// False when the clipboard would not take it.
bool PutClipboardImage(const QImage& image);

}  // namespace quorvane
