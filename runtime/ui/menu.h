#pragma once

#include "runtime/ui/dispatch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

namespace rt {

class Window;

// One row of a menu table: an item by name ("m_exit"), its caption with the "&" of its
// access key, its micro-help (shown on the frame's status line while highlighted), and
// the drop-down it belongs to (empty: the menu bar).
struct MenuDef {
    const char* name = "";
    const char* caption = "";
    const char* microHelp = "";
    const char* parent = "";
    bool enabled = true;
    bool visible = true;
    bool checked = false;
};

// A menu bar built from a table. A menu class derives from it, builds its items in its
// constructor and binds clicked handlers by item name; an item that holds items is a
// drop-down, and its clicked handler runs before it opens. Window::setMenu shows it.
class Menu : public QObject {
public:
    explicit Menu(const QString& className);
    ~Menu() override;

    QString className() const { return className_; }
    void createItems(std::span<const MenuDef> table);
    // The item's action (for a drop-down, the action that opens it); nullptr if none.
    QAction* item(const QString& name) const;
    QMenuBar* menuBar() const { return bar_; }
    // The window the menu is set on.
    Window* parentWindow() const;

    void on(const QString& item, Handler h);
    // Runs the item's clicked handler now; 1, or -1 when it has none.
    int triggerevent(const QString& item);

    void setEnabled(const QString& item, bool on);
    void setVisible(const QString& item, bool on);
    void setChecked(const QString& item, bool on);
    bool isChecked(const QString& item) const;

private:
    friend class Window;
    void fire(const QString& item);

    QString className_;
    QPointer<QMenuBar> bar_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> dropDowns_;
    QHash<QString, Handler> handlers_;
    Window* window_ = nullptr;
};

} // namespace rt
