/*
 * Asks which of the three rate parameter tables are empty and turns the answer into a result of 0
 * or 1.
 */
#include "controls/rate_parameters_check.h"

#include "functions/setup_check.h"
#include "runtime/messagebox.h"

int f_check_rate_parameters() {
    const std::optional<QStringList> ls_table_checked =
        f_empty_control_tables({{"rate_type_tb", "Rate Name Parameter Table"},
                                {"occupancy_tb", "Occupancy Type Parameter Table"},
                                {"season_tb", "Season Name Parameter Table"}});
    // No answer at all gives 1 too, but with no box shown from here.
    if (!ls_table_checked)
        return 1;
    if (ls_table_checked->isEmpty())
        return 0;
    rt::MessageBox(QStringLiteral("SETUP CHECK"), f_setup_check_text(*ls_table_checked));
    return 1;
}
