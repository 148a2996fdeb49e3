/*
 * Joins a panel's QWidget and ControlHost sides; its host name is the window's class, a dot and
 * its own name.
 */
#include "runtime/ui/userobject.h"

#include "runtime/ui/window.h"

namespace rt {

UserObject::UserObject(Window* window, QWidget* parent)
    : QWidget(parent), ControlHost(this), window_(window) {}

UserObject::~UserObject() = default;

QString UserObject::hostName() const {
    return (window_ ? window_->className() + QLatin1Char('.') : QString()) + objectName();
}

} // namespace rt
