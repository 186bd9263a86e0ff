#pragma once
// Runs an action on the next modal dialog of a type once it shows, so that
// code that runs a dialog with exec() can be driven by a widget test.
#include <QApplication>
#include <QTimer>
#include <functional>

template <typename Dialog>
void WhenDialogShows(std::function<void(Dialog&)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start(10);
}
