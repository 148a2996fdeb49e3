#pragma once

#include "runtime/ui/window.h"

// The user maintenance chooser: closes and opens the users window or the access window,
// or gives the hub back. Closed any other way, or when the chosen window does not open,
// it gives the hub back as Cancel does.
class w_user_control : public rt::Window {
    Q_OBJECT
public:
    w_user_control();

    void create() override;
    void open() override;
    int close() override;

    void cb_users_clicked();
    void cb_access_clicked();
    void cb_cancel_clicked();

private:
    void choose(const QString& window);
    bool chosen_ = false;
};
