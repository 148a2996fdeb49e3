/*
 * Keeps the stored background colour of a window by counting its rows in color_tb and then
 * updating or inserting. Both branches meet at one check of the SQL result, which leads to a
 * rollback or a commit.
 */
#include "utilities/colortable.h"

#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"

int f_store_window_color(const QString& windowName, long color) {
    // Stored as decimal text, so 255 becomes "255".
    const QString code = QString::number(color);
    int count = 0;
    // A failed count reads as none: the insert is tried and its failure reported.
    if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM color_tb WHERE window_name = ?"),
                         {windowName}, {&count}) != 0)
        count = 0;
    if (count > 0)
        sqlca.execute(QStringLiteral("UPDATE color_tb SET color_code = ? WHERE window_name = ?"),
                      {code, windowName});
    else
        sqlca.execute(
            QStringLiteral("INSERT INTO color_tb (window_name, color_code) VALUES (?, ?)"),
            {windowName, code});
    // Judges the UPDATE or INSERT, whichever ran last, not the count.
    if (sqlca.SQLCode != 0) {
        const QString text = sqlca.SQLErrText;
        rt::MessageBox(QStringLiteral("WARNING! - SQL ERROR on Color Table Update"), text,
                       rt::Exclamation, rt::OK);
        sqlca.rollback();
        return 1;
    }
    return f_commit(QStringLiteral("WARNING! - SQL ERROR on Color Table Update"));
}
