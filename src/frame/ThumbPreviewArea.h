#pragma once
// The thumbnail bar's picture window: the workspace colour, and the preview
// scaled down to fit when it is larger than the window, centred.
#include <QImage>
#include <QWidget>

namespace quorvane {

class ThumbPreviewArea : public QWidget {
    Q_OBJECT
public:
    explicit ThumbPreviewArea(QWidget* parent);

    // A null image empties the window.
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    bool HasImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace quorvane
