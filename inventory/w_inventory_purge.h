#pragma once

#include "ancestor/purge_panel.h"
#include "runtime/ui/window.h"

#include <QDate>
#include <array>

// Purges the inventory tables the operator checks: the uses up to a date, then the
// batches, items and suppliers nothing refers to any more, all or nothing, after a
// confirmation that says how many rows each table will lose.
class w_inventory_purge : public rt::Window {
    Q_OBJECT
public:
    w_inventory_purge();

    void create() override;
    void open() override;
    int close() override;

    void wf_resize();
    void pb_check_all_clicked();
    void cb_purge_clicked();

    // The tables purged by the last run, in step order.
    std::array<QString, 4> is_table_checked;
    const int ii_array_size = 4;
    QDate id_purge_date;
    int ii_purged_count = 0;

    static const char* const kConfirmation;
    static const char* const kQuestion;

private:
    PurgePanel panel_;
};
