/*
 * Counts the rows of six control tables and reports the empty ones in one box. The count gives
 * three outcomes: no list after an SQL error, an empty list when all tables hold rows, or the
 * names to show. Both the error and the empty tables end in 1.
 */
#include "functions/setup_check.h"

#include "functions/reservationwindowaccess.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"

#include <QStringList>

int f_check_setup() {
    const std::optional<QStringList> ls_table_checked =
        f_empty_control_tables({{"company_tb", "Company Table"},
                                {"rooms_tb", "Rooms Table"},
                                {"room_rate_tb", "Room Rate Table"},
                                {"rate_type_tb", "Rate Name Parameter Table"},
                                {"occupancy_tb", "Occupancy Type Parameter Table"},
                                {"season_tb", "Season Name Parameter Table"}});
    // The count has already reported its error, so no second box follows.
    if (!ls_table_checked)
        return 1;
    if (ls_table_checked->isEmpty())
        return 0;

    // The window pointer may be null; the box is shown either way.
    if (gw_reservations)
        gw_reservations->setWindowVisible(true);
    rt::MessageBox(QStringLiteral("SETUP CHECK"), f_setup_check_text(*ls_table_checked));
    return 1;
}

QString f_setup_check_text(const QStringList& ls_table_checked) {
    QString ls_message = QStringLiteral("These Control Tables have No Data:\n");
    // The heading ends in a line break and each name starts with one, which leaves a blank line
    // above the first name.
    for (const QString& name : ls_table_checked)
        ls_message += QStringLiteral("\n\t") + name;
    return ls_message;
}

std::optional<QStringList> f_empty_control_tables(std::initializer_list<ControlTable> tables) {
    QStringList empty;
    for (const ControlTable& t : tables) {
        long li_count = 0;
        // A table name cannot be a bound parameter, so it is put into the SQL text; pass fixed
        // names only.
        if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t.table)),
                             {}, {&li_count}) != 0) {
            sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Control Tables Select"));
            return std::nullopt;
        }
        if (li_count == 0)
            empty << QString::fromLatin1(t.name);
    }
    return empty;
}
