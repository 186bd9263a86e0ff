#include "rankplugin/RankDisplayWindow.h"

#include "rankplugin/RankDisplayHandler.h"

#include <QPainter>
#include <QTimerEvent>
#include <QVariant>

namespace rankvue {

RankDisplayWindow::RankDisplayWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(kDisplayWindowClass);
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(false);  // no background brush: the host shows through
    setGeometry(parent->rect());
    show();
}

RankDisplayWindow::~RankDisplayWindow() {
    if (RankDisplayHandler* handler = AttachedHandler()) handler->DisplayDestroyed();
}

void RankDisplayWindow::Attach(RankDisplayHandler* handler) {
    setProperty(kHandlerProperty, QVariant::fromValue(static_cast<void*>(handler)));
}

void RankDisplayWindow::Detach() { setProperty(kHandlerProperty, QVariant()); }

RankDisplayHandler* RankDisplayWindow::AttachedHandler() const {
    const QVariant value = property(kHandlerProperty);
    return value.isValid() ? static_cast<RankDisplayHandler*>(value.value<void*>()) : nullptr;
}

bool RankDisplayWindow::event(QEvent* event) {
    RankDisplayHandler* handler = AttachedHandler();
    if (!handler) return QWidget::event(event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(this);
        handler->PaintDisplay(painter, rect());
        return true;
    }
    case QEvent::Timer:
        if (static_cast<QTimerEvent*>(event)->timerId() == pollTimer_.timerId()) handler->PollBrowserAddress();
        return QWidget::event(event);
    case QEvent::ContextMenu:
        event->accept();  // no context menu, and none of the host's either
        return true;
    default:
        return QWidget::event(event);
    }
}

}  // namespace rankvue
