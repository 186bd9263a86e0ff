/*
 * Draws the colour list entries and the closed field as framed swatches. Each item keeps its
 * colour and an Auto flag in two item-data roles. The delegate paints list entries from those
 * roles, and paintEvent paints the current entry itself. Stored colours are COLORREF-style
 * integers that QColorOfColorref turns into QColor.
 */
#include "editor/ColorChoiceComboBox.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "editor/EditorColorChoices.h"

namespace quorvane {
namespace {

constexpr int kColorRole = Qt::UserRole;
constexpr int kAutoRole = Qt::UserRole + 1;

QColor InverseOf(const QColor& color) {
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

}  // namespace

// The low byte is red, the next one green and the next one blue: 0x123456 gives red 0x56, green
// 0x34 and blue 0x12.
QColor QColorOfColorref(std::uint32_t colorref) {
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                  static_cast<int>((colorref >> 16) & 0xFF));
}

void ColorSwatchDelegate::PaintSwatch(QPainter& painter, const QRect& rect, const QColor& color, bool isAuto,
                                       bool focused) {
    painter.save();
    // The swatch is inset 3 pixels left and right and 2 pixels top and bottom, which leaves room
    // for the focus frame drawn on the full rect.
    const QRect swatch = rect.adjusted(3, 2, -3, -2);
    painter.fillRect(swatch, color);
    painter.setPen(Qt::black);
    // Taking one pixel off the right and bottom keeps the 1-pixel outline inside the filled
    // swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (isAuto) {
        painter.setPen(InverseOf(color));
        painter.drawText(swatch, Qt::AlignCenter, QStringLiteral("Auto"));
    }
    if (focused) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void ColorSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The base colour replaces the selection highlight, so a selected or focused item is shown by
    // the dotted frame instead.
    painter->fillRect(option.rect, option.palette.base());
    PaintSwatch(*painter, option.rect, index.data(kColorRole).value<QColor>(), index.data(kAutoRole).toBool(),
                option.state & (QStyle::State_Selected | QStyle::State_HasFocus));
}

QSize ColorSwatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), 80));
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 6));
    return size;
}

ColorChoiceComboBox::ColorChoiceComboBox(QWidget* parent, const QColor& autoColor)
    : QComboBox(parent), autoColor_(autoColor) {
    setItemDelegate(new ColorSwatchDelegate(this));
    addItem(QStringLiteral("Auto"));
    setItemData(0, autoColor_, kColorRole);
    setItemData(0, true, kAutoRole);
    // Item 0 is Auto and item i + 1 holds kEditorColorChoices[i], which is the order
    // ColorChoiceIndex and ColorOfChoice rely on.
    for (std::uint32_t colorref : kEditorColorChoices) {
        addItem(QString());
        setItemData(count() - 1, QColorOfColorref(colorref), kColorRole);
        setItemData(count() - 1, false, kAutoRole);
    }
    setMinimumWidth(120);
}

int ColorChoiceComboBox::ChosenColor() const {
    return ColorOfChoice(currentIndex());
}

void ColorChoiceComboBox::ChooseColor(int storedColor) {
    setCurrentIndex(ColorChoiceIndex(storedColor));
}

QColor ColorChoiceComboBox::ShownColor() const {
    const int chosen = ChosenColor();
    return chosen == kAutoColor ? autoColor_ : QColorOfColorref(static_cast<std::uint32_t>(chosen));
}

void ColorChoiceComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text is cleared so the style draws only the frame and the arrow. The swatch gives the
    // look, and an index of 0 or -1 is shown as Auto.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    ColorSwatchDelegate::PaintSwatch(painter, field, ShownColor(), currentIndex() <= 0, hasFocus());
}

}  // namespace quorvane
