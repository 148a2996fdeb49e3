#pragma once

#include "runtime/ui/controldef.h"
#include "runtime/ui/dispatch.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <span>

namespace rt {

class Window;

// What windows and user objects share: controls made from a control table and kept by
// name, handlers bound to their events, and user events by name.
class ControlHost {
public:
    explicit ControlHost(QWidget* canvas);
    virtual ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // Makes one widget per row, in table order (the order of the control list), sets
    // geometry, texts, fonts, colours, borders, Enabled and Visible, and chains the
    // tab order of all controls made so far. Rows with a `parent` go into that tab page.
    void createControls(std::span<const ControlDef> table);

    // A control by name ("cb_ok"), or by page and name ("tabpage_1.dw_1"); nullptr
    // when there is none or it is not a T.
    template <class T = QWidget> T* control(const QString& name) const {
        return dynamic_cast<T*>(findControl(name));
    }
    QWidget* findControl(const QString& name) const;
    // The definition row a control was made from (nullptr for none).
    const ControlDef* definition(const QString& name) const;
    // Control names in creation order.
    QStringList controlNames() const { return order_; }

    // Binds a handler to a control's event; binding again replaces the handler (a
    // descendant replacing its ancestor's). Handlers should be short lambdas calling
    // member functions, virtual where descendants extend or replace them.
    void on(const QString& control, Event e, Handler h);
    // Binds a user event ("ue_welcome").
    void on(const QString& userEvent, Handler h);
    bool hasHandler(const QString& control, Event e) const;

    // Runs the event's handler now; 1 when it has one, -1 when not.
    int triggerevent(const QString& control, Event e);
    virtual int triggerevent(const QString& event);
    // Whether triggerevent(event) has something to run.
    virtual bool hasEvent(const QString& event) const;
    // Queues the event to run once the current handler has finished; 1 or -1 as above.
    int postevent(const QString& control, Event e);
    int postevent(const QString& event);

    // The window that owns these controls.
    virtual Window* hostWindow() = 0;
    // The name used in error messages ("w_about", "w_main.uo_1").
    virtual QString hostName() const = 0;
    QWidget* canvas() const { return canvas_; }

    // Runs a control event as the event loop delivers it (used by control widgets that
    // raise their own events, such as DataWindows).
    void fire(const QString& control, Event e);

private:
    friend class ControlRelay;
    void wire(QWidget* w);
    void chainTabOrder();

    QWidget* canvas_;
    QPointer<QObject> relay_;
    QHash<QString, QPointer<QWidget>> controls_;
    QHash<QString, ControlDef> defs_;
    QStringList order_;
    std::map<std::pair<QString, int>, Handler> handlers_;
    QHash<QString, Handler> userEvents_;
};

QString eventName(Event e);

} // namespace rt
