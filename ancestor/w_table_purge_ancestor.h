#pragma once

#include "ancestor/layout.h"
#include "runtime/ui/window.h"

// The layout of the purge window: tables to clear, the purge date, Check All Tables,
// Purge and Exit. It shows the company name and closes on Exit; the purge itself
// belongs to the descendant.
class w_table_purge_ancestor : public rt::Window {
    Q_OBJECT
public:
    w_table_purge_ancestor();

    void create() override;
    void open() override;
    int close() override;

    virtual void cb_close_clicked();

protected:
    virtual void layout(Layout& rows) { (void)rows; }
};
