#pragma once
// Answers the next modal message box of a widget test: notes what it showed
// and then clicks the chosen button (or presses a key in it), so that code
// that runs a box with exec() can be tested without a person. With
// ClickWithMouseAfter the click is a real mouse click through the window
// system, made some time after the box showed: a window that blocks the box
// by then makes the click miss, as it would for a person.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

class ModalBoxAnswerer {
public:
    // Clicks button; with a key set, types that key into the box instead.
    explicit ModalBoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok, Qt::Key key = Qt::Key_unknown)
        : button_(button), key_(key) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerIfShown(); });
        timer_.start(10);
    }

    void ClickWithMouseAfter(int milliseconds) { mouseDelayMs_ = milliseconds; }
    // Chooses a button of the box's own (not a standard one) by its text.
    void ChooseButton(const QString& text) { buttonText_ = text; }

    bool seen = false;
    bool stuck = false;  // the answer did not close the box; it was rejected a second later
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;     // in the box's order
    QString parentClass;         // of the box's parent widget, "" when none
    bool parentVisible = false;  // that parent was on screen when the box showed

private:
    // The visible modal box, also when another modal window came up over it.
    static QMessageBox* VisibleBox() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) return box;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() && box->isModal()) return box;
        }
        return nullptr;
    }
    void Note(QMessageBox* box) {
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        for (QAbstractButton* button : box->buttons()) buttonTexts << button->text();
        if (box->defaultButton()) defaultButton = box->standardButton(box->defaultButton());
        QWidget* parent = box->parentWidget();
        parentClass = parent ? QString(parent->metaObject()->className()) : QString();
        parentVisible = parent && parent->isVisible();
        shown_.start();
    }
    void AnswerIfShown() {
        QMessageBox* box = VisibleBox();
        if (!box) return;
        if (!seen) Note(box);
        if (mouseDelayMs_ >= 0 && shown_.elapsed() < mouseDelayMs_) return;
        timer_.stop();
        QAbstractButton* chosen = box->button(button_);
        for (QAbstractButton* button : box->buttons()) {
            if (!buttonText_.isEmpty() && button->text() == buttonText_) chosen = button;
        }
        if (key_ != Qt::Key_unknown) {
            QTest::keyClick(box, key_);
        } else if (chosen && mouseDelayMs_ >= 0) {
            // Through the box's window, as the window system would deliver it: a
            // click on a widget directly would pass a modal window in front.
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              chosen->mapTo(box, chosen->rect().center()));
        } else if (chosen) {
            chosen->click();
        } else {
            box->reject();
        }
        QPointer<QMessageBox> answered(box);
        QTimer::singleShot(1000, [this, answered] {
            if (!answered || !answered->isVisible()) return;
            stuck = true;
            answered->reject();
        });
    }

    QMessageBox::StandardButton button_;
    Qt::Key key_;
    QString buttonText_;
    int mouseDelayMs_ = -1;  // -1: clicked at once, without the mouse
    QElapsedTimer shown_;
    QTimer timer_;
};
