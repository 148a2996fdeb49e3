/*
 * Turns a control table into live widgets and routes what happens to them to handlers bound by
 * control key and event. createControls makes each widget, stores it under a key and wires it;
 * from then on an event filter and Qt signals translate low-level events into fire, which looks
 * the handler up and dispatches it. The key ties it together: widget, definition row and handler
 * are found by the same string, and the widget carries it as a property. Triggered events run at
 * once, posted ones go through the event loop. The relay object is the context of the connections
 * and queued calls, so they end with it.
 */
#include "runtime/ui/controlhost.h"

#include "runtime/ui/controlfactory.h"
#include "runtime/ui/fonts.h"
#include "runtime/ui/onepress.h"
#include "runtime/ui/units.h"
#include "runtime/ui/userobject.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace rt {

namespace {
// Holds the key a control is stored under. createControls sets it before calling wire, which reads
// it back; the relay ignores a watched object without it, apart from presses on a tab bar.
constexpr const char* kKey = "rt_control";
// On the tab bar of a tab control: the control's key.
constexpr const char* kTabOf = "rt_tab_of";

QString str(const char* s) {
    return QString::fromUtf8(s ? s : "");
}

// These kinds get clicked from the relay's reading of the mouse release. Buttons get it from their
// own signal in wire, so a kind made as a button must stay out of this list or its handler would
// run twice per click.
bool clickedByMouse(ControlKind k) {
    return k == ControlKind::StaticText || k == ControlKind::Picture ||
           k == ControlKind::Rectangle || k == ControlKind::GroupBox;
}
} // namespace

QString eventName(Event e) {
    switch (e) {
    case Event::Clicked:
        return QStringLiteral("clicked");
    case Event::DoubleClicked:
        return QStringLiteral("doubleclicked");
    case Event::Modified:
        return QStringLiteral("modified");
    case Event::GetFocus:
        return QStringLiteral("getfocus");
    case Event::LoseFocus:
        return QStringLiteral("losefocus");
    case Event::SelectionChanged:
        return QStringLiteral("selectionchanged");
    }
    return {};
}

// Turns the low-level events of the controls into their named events.
class ControlRelay : public QObject {
public:
    ControlRelay(ControlHost* host, QObject* parent) : QObject(parent), host_(host) {}

protected:
    // The filter sees an event before the control does, so a getfocus or losefocus handler runs
    // before the widget's own focus handling. Keyed events return false and still reach the
    // control; only tab presses are swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            if (auto* bar = qobject_cast<QTabBar*>(watched); bar && bar->property(kTabOf).isValid())
                return tabPressed(bar, static_cast<QMouseEvent*>(event));
        }
        const QString key = watched->property(kKey).toString();
        if (key.isEmpty())
            return false;
        const ControlDef* def = host_->definition(key);
        switch (event->type()) {
        case QEvent::FocusIn:
            host_->fire(key, Event::GetFocus);
            break;
        case QEvent::FocusOut:
            // modified comes before losefocus.
            if (auto* m = qobject_cast<QPlainTextEdit*>(watched);
                m && m->document()->isModified()) {
                // The flag is cleared before the handler runs, so that a further focus change
                // caused by the handler, such as a message box, doesn't raise modified a second
                // time.
                m->document()->setModified(false);
                host_->fire(key, Event::Modified);
            } else if (auto* e = qobject_cast<QLineEdit*>(watched); e && e->isModified()) {
                e->setModified(false);
                host_->fire(key, Event::Modified);
            }
            host_->fire(key, Event::LoseFocus);
            break;
        case QEvent::MouseButtonDblClick:
            host_->fire(key, Event::DoubleClicked);
            break;
        // A click counts only when the left button is released inside the control. For a label 100
        // pixels wide, x = 99 is inside and x = 100 is not, so dragging off before letting go
        // cancels the click.
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            // The clicks of a double click after the first are not clicks again, but on a
            // stepping control each one is.
            if (def && clickedByMouse(def->kind) && me->button() == Qt::LeftButton &&
                w->rect().contains(me->position().toPoint()) &&
                (!OnePress::continued() || OnePress::stepping(w)))
                host_->fire(key, Event::Clicked);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Takes over the left press from the tab bar. Returning true keeps QTabBar from selecting a
    // page itself, which also covers presses beside the tabs or on a disabled one.
    bool tabPressed(QTabBar* bar, const QMouseEvent* e) {
        if (e->button() != Qt::LeftButton)
            return false;
        if (OnePress::continued())
            return true;
        const int index = bar->tabAt(e->position().toPoint());
        auto* tab = qobject_cast<QTabWidget*>(bar->parentWidget());
        if (index < 0 || !tab || !bar->isTabEnabled(index))
            return true;
        // If this changes the page, currentChanged fires selectionchanged first, and clicked
        // follows. Pressing the tab already current gives clicked alone.
        tab->setCurrentIndex(index);
        host_->fire(bar->property(kTabOf).toString(), Event::Clicked);
        return true;
    }

    ControlHost* host_;
};

// The canvas owns the relay, so the relay may be gone before the host. The QPointer then reads
// null and the delete in the destructor does nothing.
ControlHost::ControlHost(QWidget* canvas)
    : canvas_(canvas), relay_(new ControlRelay(this, canvas)) {}

// Connected and queued lambdas capture this; deleting their context object here drops them before
// the members they use are destroyed.
ControlHost::~ControlHost() {
    delete relay_.data();
}

void ControlHost::createControls(std::span<const ControlDef> table) {
    for (const ControlDef& def : table) {
        const QString name = str(def.name);
        QWidget* parent = canvas_;
        QTabWidget* tab = nullptr;
        // A parent must stand in an earlier row, since only controls already made are found. When
        // none is found the control goes straight onto the canvas.
        if (*def.parent) {
            QWidget* p = findControl(str(def.parent));
            tab = qobject_cast<QTabWidget*>(p);
            if (p && !tab)
                parent = p;
        }
        // A tab page is made without a parent because addTab puts it into the tab control, which
        // also decides its geometry.
        QWidget* w = ControlFactory::make(def, tab ? nullptr : parent, this);
        if (tab)
            tab->addTab(w, pictureIcon(str(def.picture)), str(def.text));
        // The first control of a name keeps the plain name; a later one inside a parent gets a
        // qualified key. With dw_1 on two pages, the keys are "dw_1" and "tabpage_2.dw_1".
        QString key = name;
        if (controls_.contains(key) && *def.parent)
            key = str(def.parent) + QLatin1Char('.') + name;
        w->setObjectName(name);
        w->setProperty(kKey, key);
        if (def.kind != ControlKind::TabPage)
            setUnitGeometry(w, {def.x, def.y, def.width, def.height});

        QFont f = w->font();
        if (*def.font.face)
            setFontFace(f, str(def.font.face));
        f.setBold(def.font.style & Bold);
        f.setItalic(def.font.style & Italic);
        f.setUnderline(def.font.style & Underline);
        w->setFont(f);
        if (def.font.points > 0)
            setTextSize(w, -def.font.points);

        if (def.textColor != DefaultColor)
            setTextColor(w, def.textColor);
        if (def.kind == ControlKind::StaticText) {
            // A disabled static text only stops reacting; it is drawn as it is.
            QPalette pal = w->palette();
            pal.setColor(QPalette::Disabled, QPalette::WindowText,
                         pal.color(QPalette::Active, QPalette::WindowText));
            w->setPalette(pal);
        }
        if (def.backColor != DefaultColor && def.kind != ControlKind::Rectangle)
            setBackColor(w, def.backColor);
        w->setEnabled(def.enabled);
        if (def.steps)
            OnePress::setStepping(w);
        // An explicitly hidden child stays hidden when its parent is shown. The others are left
        // alone and appear with the parent.
        if (!def.visible)
            w->setVisible(false);

        controls_.insert(key, w);
        defs_.insert(key, def);
        order_ << key;
        wire(w);
        // The object is already registered and wired when these run, but controls from later rows
        // don't exist yet. Dispatch catches an exception from either call, so the remaining rows
        // are still made.
        if (auto* uo = dynamic_cast<UserObject*>(w)) {
            const QString where = uo->hostName();
            dispatch(where + QStringLiteral(".create"), [uo] { uo->create(); });
            dispatch(where + QStringLiteral(".constructor"), [uo] { uo->constructor(); });
        }
    }
    // Drawn frames lie under the controls they surround.
    for (const QString& key : order_) {
        const ControlKind k = defs_[key].kind;
        if (k == ControlKind::GroupBox && controls_[key])
            controls_[key]->lower();
    }
    // A separate pass after the group boxes, because the widget lowered last lies deepest:
    // rectangles end up beneath group boxes too.
    for (const QString& key : order_) {
        const ControlKind k = defs_[key].kind;
        if (k == ControlKind::Rectangle && controls_[key])
            controls_[key]->lower();
    }
    chainTabOrder();
}

void ControlHost::wire(QWidget* w) {
    const QString key = w->property(kKey).toString();
    w->installEventFilter(relay_);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, relay_,
                         [this, key] { fire(key, Event::Clicked); });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Leaving the field also emits editingFinished, but the relay has by then seen the focus
        // loss and cleared the flag, so modified is raised once. Pressing Enter reaches the
        // handler through this path.
        QObject::connect(e, &QLineEdit::editingFinished, relay_, [this, key, e] {
            if (e->isModified()) {
                e->setModified(false);
                fire(key, Event::Modified);
            }
        });
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
        QObject::connect(t, &QTabWidget::currentChanged, relay_,
                         [this, key] { fire(key, Event::SelectionChanged); });
        // A click on a page's tab: the page is current when the clicked handler runs, and
        // the page the handler leaves selected stays (the relay takes the press).
        t->tabBar()->setProperty(kTabOf, key);
        t->tabBar()->installEventFilter(relay_);
    }
}

// Rebuilds the chain over all controls made so far. With tab orders 20, 10, 0, 10 the chain is
// second, fourth, first; the third, if it took Tab focus, can now be focused only by a click.
void ControlHost::chainTabOrder() {
    QList<QPair<int, QWidget*>> chain;
    for (const QString& key : order_) {
        QWidget* w = controls_[key];
        if (!w)
            continue;
        const ControlDef& d = defs_[key];
        if (d.tabOrder > 0)
            chain.append({d.tabOrder, w});
        else if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::ClickFocus);
    }
    // The stable sort keeps controls of equal tab order in creation order.
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    // Initial focus is set only before the canvas is shown, so adding controls to a visible window
    // doesn't pull the focus away from the user.
    if (!chain.isEmpty() && !canvas_->isVisible())
        chain.first().second->setFocus();
}

QWidget* ControlHost::findControl(const QString& name) const {
    auto it = controls_.constFind(name);
    if (it != controls_.constEnd())
        return it->data();
    // "tabpage_1.dw_1" when the plain name is unique.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        it = controls_.constFind(name.mid(dot + 1));
        if (it != controls_.constEnd())
            return it->data();
    }
    return nullptr;
}

// The pointer leads into defs_, so don't keep it across a createControls call, whose inserts may
// move the entries.
const ControlDef* ControlHost::definition(const QString& name) const {
    auto it = defs_.constFind(name);
    return it == defs_.constEnd() ? nullptr : &*it;
}

// The control name must be the exact key from createControls: fire has no fallback like
// findControl's, so the first dw_1 needs "dw_1", not "tabpage_1.dw_1". An empty handler counts as
// none.
void ControlHost::on(const QString& control, Event e, Handler h) {
    handlers_[{control, int(e)}] = std::move(h);
}

void ControlHost::on(const QString& userEvent, Handler h) {
    // Stored in lower case and looked up the same way, so user event names ignore case, unlike
    // control names.
    userEvents_.insert(userEvent.toLower(), std::move(h));
}

bool ControlHost::hasHandler(const QString& control, Event e) const {
    auto it = handlers_.find({control, int(e)});
    return it != handlers_.end() && it->second;
}

void ControlHost::fire(const QString& control, Event e) {
    auto it = handlers_.find({control, int(e)});
    if (it == handlers_.end() || !it->second)
        return;
    Handler h = it->second; // the handler may rebind itself
    // The owner lets the window gate hold back deletion of this control, or of a window around it,
    // while the handler runs.
    QWidget* owner = findControl(control);
    dispatch(hostName() + QLatin1Char('.') + control + QLatin1Char('.') + eventName(e), h,
             owner ? owner : canvas());
}

int ControlHost::triggerevent(const QString& control, Event e) {
    auto it = handlers_.find({control, int(e)});
    if (it == handlers_.end() || !it->second)
        return -1;
    Handler h = it->second;
    // Inside a running handler an exception passes through to the caller. Outside one it is shown
    // and swallowed, and the result is still 1.
    runTriggered(hostName() + QLatin1Char('.') + control + QLatin1Char('.') + eventName(e), h);
    return 1;
}

int ControlHost::triggerevent(const QString& event) {
    auto it = userEvents_.constFind(event.toLower());
    if (it == userEvents_.constEnd() || !*it)
        return -1;
    Handler h = *it;
    runTriggered(hostName() + QLatin1Char('.') + event, h);
    return 1;
}

int ControlHost::postevent(const QString& control, Event e) {
    if (!hasHandler(control, e))
        return -1;
    // The handler is looked up again when the queued call runs, so one rebound meanwhile is the
    // one used. The 1 returned means only that a handler was bound at posting time.
    QMetaObject::invokeMethod(
        relay_, [this, control, e] { fire(control, e); }, Qt::QueuedConnection);
    return 1;
}

bool ControlHost::hasEvent(const QString& event) const {
    auto it = userEvents_.constFind(event.toLower());
    return it != userEvents_.constEnd() && *it;
}

int ControlHost::postevent(const QString& event) {
    if (!hasEvent(event))
        return -1;
    QMetaObject::invokeMethod(
        relay_,
        [this, event] {
            // Dispatching here makes the nested triggerevent run its handler directly, and the
            // virtual call lets a descendant's override answer. An exception ends in this
            // dispatch, with the canvas as owner.
            dispatch(
                hostName() + QLatin1Char('.') + event, [this, event] { triggerevent(event); },
                canvas());
        },
        Qt::QueuedConnection);
    return 1;
}

} // namespace rt
