#pragma once
// An owner-drawn colour list of the "Editor color scheme" dialog: "Auto"
// (the given system colour) and the 16 colour choices, each drawn as a swatch
// inside a black frame, "Auto" with its word centred in the inverse colour.
#include <QComboBox>
#include <QStyledItemDelegate>

namespace quorvane {

class ColorSwatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws one entry: swatch, black frame, "Auto" text, focus rectangle.
    static void PaintSwatch(QPainter& painter, const QRect& rect, const QColor& color, bool isAuto, bool focused);
};

class ColorChoiceComboBox : public QComboBox {
    Q_OBJECT
public:
    ColorChoiceComboBox(QWidget* parent, const QColor& autoColor);

    // -1 for "Auto" or no selection, else the COLORREF of the entry.
    int ChosenColor() const;
    void ChooseColor(int storedColor);
    // The colour an entry stands for ("Auto": the system colour).
    QColor ShownColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor autoColor_;
};

QColor QColorOfColorref(std::uint32_t colorref);

}  // namespace quorvane
