#pragma once

#include "runtime/ui/controlhost.h"

#include <QWidget>

namespace rt {

class Window;

// A visual user object: a panel with controls of its own, placed on a window by a
// `uo_` row whose className names the class (RT_REGISTER_USEROBJECT in its .cpp). Its
// constructor knows the window it sits on. Handlers: create (make the controls; call
// the ancestor's first), constructor (after it is placed), destroy.
class UserObject : public QWidget, public ControlHost {
    Q_OBJECT
public:
    UserObject(Window* window, QWidget* parent);
    ~UserObject() override;

    virtual void create() {}
    virtual void constructor() {}
    virtual void destroy() {}

    Window* parentWindow() const { return window_; }
    Window* hostWindow() override { return window_; }
    QString hostName() const override;

private:
    Window* window_;
};

} // namespace rt
