#pragma once
// The strip above a pane's list: the folder name and filter, in the active
// or inactive caption colours, shortened when it does not fit.
#include <QWidget>

namespace quorvane {

class PaneCaptionStrip : public QWidget {
    Q_OBJECT
public:
    explicit PaneCaptionStrip(QWidget* parent = nullptr);

    void SetText(const std::string& displayName, const std::string& filterText, bool shortenable);
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // What is drawn now, after shortening.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::string fullText_;
    bool filterShown_ = false;
    bool shortenable_ = false;
    bool active_ = false;
};

}  // namespace quorvane
