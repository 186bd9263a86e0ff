#pragma once
// The line at the top of the window where a folder or a filter is typed for
// the active pane; it shows the active pane's folder joined with its filter.
#include <QToolBar>
#include <functional>
#include <string>

class QLineEdit;

namespace quorvane {

class AddressBar : public QToolBar {
    Q_OBJECT
public:
    explicit AddressBar(QWidget* parent = nullptr);

    // text bytes as typed (UTF-8) go to onEntered when Return is pressed.
    void SetEnteredHandler(std::function<void(const std::string&)> onEntered) { onEntered_ = std::move(onEntered); }
    void SetText(const std::string& text);
    std::string Text() const;
    // Gives the edit field the focus with its text selected.
    void FocusEdit();
    QLineEdit* Edit() const { return edit_; }

private:
    QLineEdit* edit_;
    std::function<void(const std::string&)> onEntered_;
};

}  // namespace quorvane
