#pragma once

#include "runtime/ui/window.h"

class QLineEdit;

// The logon window: three attempts against user_tb or the built-in system-manager logon;
// a success remembers the user ID in the settings file and opens the frame.
class w_logon : public rt::Window {
    Q_OBJECT
public:
    w_logon();

    void create() override;
    void open() override;
    void key(int key, int keyflags) override;

    virtual void cb_ok_clicked();
    virtual void cb_close_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    // Finds the one user_tb row of gs_user_id whose password hash matches `password`;
    // fills gi_access, gs_username and gs_password (the row's hash).
    bool wf_find_user(const QString& password);
    void wf_retry_password();
    void wf_drag_refused();
    // The FIRST LOGON notice, naming the built-in logon only while it is the one in force.
    static QString wf_first_logon_notice();

    int ii_logon = 0;
};
