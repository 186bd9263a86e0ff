#pragma once
// The editor's colours (0x00BBGGRR) on Qt widgets: as a QColor, and as the
// text or background colour of a widget's palette.
#include <QColor>
#include <QPalette>
#include <QWidget>

#include "editor/TextControl.h"

namespace quorvane {

inline QColor ToQColor(Colorref color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

inline void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, Colorref color) {
    QPalette palette = widget.palette();
    palette.setColor(role, ToQColor(color));
    widget.setPalette(palette);
}

}  // namespace quorvane
