/*
 * Builds a menu bar from a table of rows and ties each item, by name, to a handler. createItems()
 * makes the Qt actions and files them under their names, which the setters and isChecked() look
 * up; an unknown name changes nothing and reads as unchecked. Handlers are looked up only when an
 * item fires, so on() may be called before or after createItems().
 */
#include "runtime/ui/menu.h"

#include "runtime/ui/window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace rt {

namespace {
QString str(const char* s) {
    return QString::fromUtf8(s ? s : "");
}
} // namespace

Menu::Menu(const QString& className) : className_(className), bar_(new QMenuBar) {}

// A bar that its window has already destroyed reads as null through the QPointer and is not
// deleted twice.
Menu::~Menu() {
    // The bar belongs to the window once the menu is set on one.
    if (bar_ && !bar_->parent())
        delete bar_.data();
}

// A drop-down's row must come before the rows it holds: a row whose parent is not built yet is
// skipped. With "m_file" at the top and then "m_exit" under it, the first pass collects "m_file",
// so the second makes it a QMenu and "m_exit" an action in it.
void Menu::createItems(std::span<const MenuDef> table) {
    // A row that is some other row's parent is a drop-down.
    QSet<QString> parents;
    for (const MenuDef& d : table)
        if (*d.parent)
            parents.insert(str(d.parent));
    for (const MenuDef& d : table) {
        const QString name = str(d.name);
        QWidget* host = bar_;
        if (*d.parent) {
            QMenu* p = dropDowns_.value(str(d.parent));
            if (!p)
                continue;
            host = p;
        }
        QAction* action = nullptr;
        if (parents.contains(name)) {
            auto* m = new QMenu(str(d.caption), host);
            m->setObjectName(name);
            if (auto* b = qobject_cast<QMenuBar*>(host))
                b->addMenu(m);
            else
                static_cast<QMenu*>(host)->addMenu(m);
            dropDowns_.insert(name, m);
            action = m->menuAction();
            QObject::connect(m, &QMenu::aboutToShow, this, [this, name] { fire(name); });
        } else {
            action = new QAction(str(d.caption), host);
            host->addAction(action);
            // Qt has already flipped a checkable action when triggered arrives; flipping it back
            // first lets the handler see the state last set by code.
            QObject::connect(action, &QAction::triggered, this, [this, name, action] {
                // Checked is the script's to set; a click does not turn it over.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                fire(name);
            });
        }
        action->setObjectName(name);
        action->setStatusTip(str(d.microHelp));
        action->setEnabled(d.enabled);
        action->setVisible(d.visible);
        if (d.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        items_.insert(name, action);
    }
}

QAction* Menu::item(const QString& name) const {
    return items_.value(name);
}

Window* Menu::parentWindow() const {
    return window_;
}

void Menu::on(const QString& item, Handler h) {
    handlers_.insert(item, std::move(h));
}

void Menu::fire(const QString& item) {
    Handler h = handlers_.value(item);
    if (h)
        dispatch(className_ + QLatin1Char('.') + item + QStringLiteral(".clicked"), h, window_);
}

int Menu::triggerevent(const QString& item) {
    Handler h = handlers_.value(item);
    if (!h)
        return -1;
    runTriggered(className_ + QLatin1Char('.') + item + QStringLiteral(".clicked"), h);
    return 1;
}

void Menu::setEnabled(const QString& item, bool on) {
    if (QAction* a = items_.value(item))
        a->setEnabled(on);
}

void Menu::setVisible(const QString& item, bool on) {
    if (QAction* a = items_.value(item))
        a->setVisible(on);
}

// An item becomes checkable when first checked and stays so; unchecking one that never was leaves
// it plain.
void Menu::setChecked(const QString& item, bool on) {
    if (QAction* a = items_.value(item)) {
        a->setCheckable(a->isCheckable() || on);
        a->setChecked(on);
    }
}

bool Menu::isChecked(const QString& item) const {
    QAction* a = items_.value(item);
    return a && a->isChecked();
}

} // namespace rt
