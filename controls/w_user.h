#pragma once

#include "ancestor/w_main_window_ancestor.h"

// The users: full name, logon ID, password and own access code, beside the levels of
// the guarded windows. A password is kept only as its hash, made as it is typed; no
// cell shows it.
class w_user : public w_main_window_ancestor {
    Q_OBJECT
public:
    w_user();

    void create() override;
    void open() override;
    int close() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void cb_add_clicked() override;
    void cb_help_clicked() override;

    rt::DataWindow* dw_roles() const;

    static const char* const kCodesText;

protected:
    void layout(Layout& rows) override;

private:
    // A typed password becomes its hash in the row; a blank one keeps the stored hash.
    int passwordTyped(long row, const QString& typed);
    // Checks every row a write would send, but `skipRow`: 1 when they pass, else 0 after
    // the message (the cursor is then on the row at fault).
    int wf_check_rows(long skipRow = 0);
    // The hash the logged-on user's row will hold once written, when the write changes it.
    QString ownNewPassword() const;
};
