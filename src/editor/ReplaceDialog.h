/*
 * Declares the Replace dialog. It holds a ReplaceSession, which does the replacing on the text
 * control, beside the find and replacement combo boxes, four option boxes and four buttons. The
 * public On methods start the session's steps, and the accessors hand out the session and each
 * widget as they currently stand.
 */
#pragma once
// "Replace Text": find and replacement texts with their histories, the
// options, and R&eplace / Replace &All / Find &Next / Close over a
// ReplaceSession. The three action buttons go grey once a search found
// nothing, until a field or option changes.
#include <QDialog>
#include <memory>
#include <string>

#include "editor/ReplaceSession.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quorvane {

class EditorShared;
class UserPort;

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // control, shared and port are kept as references, so each must outlive the dialog.
    ReplaceDialog(TextControl& control, TextFinder& finder, EditorShared& shared, UserPort& port, QWidget* parent);

    ReplaceSession& Session() { return session_; }
    QComboBox* FindCombo() const { return findCombo_; }
    QComboBox* ReplaceCombo() const { return replaceCombo_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QCheckBox* WholeWordsBox() const { return wholeWords_; }
    QCheckBox* BackwardsBox() const { return backwards_; }
    QCheckBox* ApplyToSelectionBox() const { return applyToSelection_; }
    QPushButton* ReplaceButton() const { return replaceButton_; }
    QPushButton* ReplaceAllButton() const { return replaceAllButton_; }
    QPushButton* FindNextButton() const { return findNextButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    void OnClose();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    // Its parameter has the type that ReplaceSession::Open returns.
    void BuildWidgets(const std::optional<std::string>& initialText);
    bool TakeFields();
    void AfterSearch(bool found);
    void SetActionsEnabled(bool enabled);
    void MoveOffMatch(bool onlyWhenCovered);

    TextControl& control_;
    EditorShared& shared_;
    UserPort& port_;
    // Declared after control_, shared_ and port_, so the language initialises it after them.
    ReplaceSession session_;
    // The widget pointers stay null until they are assigned, so the widget accessors return null
    // before then.
    QComboBox* findCombo_ = nullptr;
    QComboBox* replaceCombo_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* backwards_ = nullptr;
    QCheckBox* applyToSelection_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceAllButton_ = nullptr;
    QPushButton* findNextButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool movedAtOpening_ = false;
};

}  // namespace quorvane
