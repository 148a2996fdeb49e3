#include "runtime/ui/onepress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

namespace rt {

namespace {
QPointer<OnePress>& filter() {
    static QPointer<OnePress> f;
    return f;
}

constexpr const char* kStepping = "lodvaneStepping";

// The top-level widget whose window `watched` is; nullptr for a window of no widget.
QWidget* widgetWindow(QObject* watched) {
    auto* window = qobject_cast<QWindow*>(watched);
    return window && window->handle() ? QWidget::find(window->winId()) : nullptr;
}

// The control that a press given to `watched` reaches, chosen as Qt chooses it for a press
// its window is given: the open popup's control under the pointer, the control that holds the
// mouse, else the control under the pointer; nullptr for one that reaches no control.
QWidget* receiverOf(QObject* watched, const QMouseEvent& e) {
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched);
    QWidget* top = widgetWindow(watched);
    if (!top)
        return nullptr;
    const QPointF global = e.globalPosition();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget* child = popup->childAt(popup->mapFromGlobal(global).toPoint());
        return child ? child : popup;
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        return grabber;
    QWidget* child = top->childAt(top->mapFromGlobal(global).toPoint());
    return child ? child : top;
}
} // namespace

void OnePress::install() {
    if (!qApp || filter())
        return;
    filter() = new OnePress(qApp);
    qApp->installEventFilter(filter());
}

bool OnePress::continued() {
    return filter() && filter()->continued_;
}

void OnePress::setStepping(QWidget* button) {
    button->setProperty(kStepping, true);
}

bool OnePress::stepping(const QWidget* button) {
    return button && button->property(kStepping).toBool();
}

bool OnePress::refuses(QObject* window, const QMouseEvent& e) {
    return filter() && filter()->pressed(window, e);
}

bool OnePress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A key typed between two clicks makes them two clicks: the second is the clerk's next
    // step (No on the box a key brought, where an earlier click landed), never a double click.
    if (type == QEvent::KeyPress) {
        any_ = false;
        return false;
    }
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        (!watched->isWidgetType() && !widgetWindow(watched)))
        return false;
    // A menu closes as its item is chosen: the clicks the window system gave it before (the
    // rest of a double click) reach it closed, and choose nothing again.
    if (const QWidget* w =
            watched->isWidgetType() ? static_cast<QWidget*>(watched) : widgetWindow(watched);
        w && w->windowType() == Qt::Popup && !w->isVisible())
        return true;
    const auto& e = static_cast<const QMouseEvent&>(*event);
    if (type == QEvent::MouseButtonRelease)
        return refused_ && int(e.button()) == button_;
    return pressed(watched, e);
}

// The same press again: given to its window, then to its control and the controls that the
// control hands it on to, or its double-click event.
bool OnePress::sameAsLast(const QMouseEvent& e) const {
    return any_ && e.timestamp() == time_ && int(e.button()) == button_ &&
           (int(e.type()) == type_ || e.type() == QEvent::MouseButtonDblClick);
}

bool OnePress::pressed(QObject* watched, const QMouseEvent& e) {
    if (sameAsLast(e))
        return refused_;
    QWidget* receiver = receiverOf(watched, e);
    if (!receiver)
        return false;
    // A press outside the open popup (a name's completions) only closes it: the click after it
    // is the first of its own, so that a double click on Open then presses Open.
    if (QWidget* popup = QApplication::activePopupWidget();
        popup && receiver == popup &&
        !popup->rect().contains(popup->mapFromGlobal(e.globalPosition()).toPoint())) {
        any_ = refused_ = continued_ = false;
        return false;
    }
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPoint at = e.globalPosition().toPoint();
    continued_ = any_ && int(e.button()) == button_ && e.timestamp() >= time_ &&
                 e.timestamp() - time_ <= quint64(hints->mouseDoubleClickInterval()) &&
                 (at - at_).manhattanLength() <= hints->mouseDoubleClickDistance();
    any_ = true;
    time_ = e.timestamp();
    at_ = at;
    button_ = int(e.button());
    type_ = int(e.type());
    if (!continued_)
        first_ = receiver;
    const bool pressesAgain = qobject_cast<QAbstractButton*>(receiver) && !stepping(receiver);
    refused_ = continued_ && (receiver != first_ || pressesAgain);
    return refused_;
}

} // namespace rt
