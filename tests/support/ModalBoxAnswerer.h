#pragma once
// Answers the next modal message box of a widget test: notes what it showed
// and then clicks the chosen button (or presses a key in it), so that code
// that runs a box with exec() can be tested without a person.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

class ModalBoxAnswerer {
public:
    // Clicks button; with a key set, types that key into the box instead.
    explicit ModalBoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok, Qt::Key key = Qt::Key_unknown)
        : button_(button), key_(key) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerIfShown(); });
        timer_.start(10);
    }

    bool seen = false;
    bool stuck = false;  // the answer did not close the box; it was rejected a second later
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

private:
    void AnswerIfShown() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer_.stop();
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        if (box->defaultButton()) defaultButton = box->standardButton(box->defaultButton());
        if (key_ != Qt::Key_unknown) {
            QTest::keyClick(box, key_);
        } else if (QAbstractButton* chosen = box->button(button_)) {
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
    QTimer timer_;
};
