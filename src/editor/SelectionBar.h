#pragma once
// The editor's selection bar: a strip along the left edge of the text, in the
// text control's left viewport margin. A click there selects the line beside
// it with its line break; a drag selects every line from the pressed one to
// the one under the mouse. Lines are the lines as shown (a wrapped paragraph
// has several).
#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace quorvane {

class SelectionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 8;

    // Follows edit's viewport; the caller gives the viewport a left margin of kWidth.
    explicit SelectionBar(QPlainTextEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct LineSpan {
        int start = 0;
        int end = 0;  // past the line break, or the end of the text
    };

    // The shown line at height y of the viewport (the nearest one when y lies beyond the text).
    LineSpan LineAt(int y) const;
    void SelectTo(const LineSpan& line);
    void FollowViewport();

    QPlainTextEdit& edit_;
    // Kept apart from edit_: the filter also sees the viewport's events while edit_ is being destroyed.
    QPointer<QWidget> viewport_;
    LineSpan pressed_;
};

}  // namespace quorvane
