#pragma once

#include "ancestor/purge_panel.h"
#include "ancestor/w_table_purge_ancestor.h"

#include <QDate>
#include <array>

// The purge of old records: the reservations dated up to a date, with their payments and
// charges, and the control-table entries nothing refers to any more; all or nothing,
// after a question that says how many rows each table will lose.
class w_table_purge : public w_table_purge_ancestor {
    Q_OBJECT
public:
    w_table_purge();

    void create() override;
    void open() override;
    int close() override;

    void wf_resize();
    void pb_check_all_clicked();
    void cb_purge_clicked();

    // The tables purged by the last run, in the order purged.
    std::array<QString, 14> is_table_checked;
    const int ii_array_size = 14;
    QDate id_purge_date;
    int ii_purged_count = 0;

    // The boxes in the order the Purge button visits them.
    static const char* const kBoxes[10];
    static const char* const kWarning;

protected:
    void layout(Layout& rows) override;

private:
    PurgePanel panel_;
};
