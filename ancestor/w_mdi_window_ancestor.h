#pragma once

#include "runtime/ui/window.h"

namespace rt {
class Menu;
}

// The application's frame: an MDI frame with a help line, the menu m_mdi_menu, and the
// Exit (ends the application through its close handler) and Help buttons. Its open
// handler is empty; the frame window w_main does the frame's work.
class w_mdi_window_ancestor : public rt::Window {
    Q_OBJECT
public:
    w_mdi_window_ancestor();

    void create() override;
    void open() override {}

    virtual void pb_close_clicked();
    virtual void pb_help_clicked();

    QString menuName() const { return menuName_; }

protected:
    // The menu class the frame shows, made by the class that knows it (the frame window
    // makes m_mdi_menu); nullptr leaves the frame without a menu.
    virtual rt::Menu* createMenu(const QString& name) {
        (void)name;
        return nullptr;
    }

private:
    QString menuName_ = QStringLiteral("m_mdi_menu");
};
