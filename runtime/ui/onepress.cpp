#include "runtime/ui/onepress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace rt {

namespace {
QPointer<OnePress>& filter() {
    static QPointer<OnePress> f;
    return f;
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

namespace {
constexpr const char* kStepping = "lodvaneStepping";
}

void OnePress::setStepping(QWidget* button) {
    button->setProperty(kStepping, true);
}

bool OnePress::stepping(const QWidget* button) {
    return button && button->property(kStepping).toBool();
}

bool OnePress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !watched->isWidgetType())
        return false;
    const auto& e = static_cast<const QMouseEvent&>(*event);
    if (type == QEvent::MouseButtonRelease)
        return refused_ && int(e.button()) == button_;
    return pressed(static_cast<QWidget*>(watched), e);
}

bool OnePress::pressed(QWidget* receiver, const QMouseEvent& e) {
    // The same press again: handed on to a parent control, or its double-click event.
    if (any_ && e.timestamp() == time_ && int(e.button()) == button_ &&
        (int(e.type()) == type_ || e.type() == QEvent::MouseButtonDblClick))
        return refused_;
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
    refused_ = continued_ && !stepping(receiver) &&
               (qobject_cast<QAbstractButton*>(receiver) || receiver != first_);
    return refused_;
}

} // namespace rt
