#include "globals/schema/company.h"

#include "globals/globals.h"

#include <QStringList>

void f_set_company_values() {
    if (gs_company_name.isEmpty())
        gs_company_name = QStringLiteral("Your Company Name");
    if (gs_currency_sign.isEmpty())
        gs_currency_sign = QStringLiteral("$");

    // A database that may only be read is shown as stored, the defaults where it has none.
    if (sqlca.readOnly())
        return;
    long ll_count = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM company_tb"), {}, {&ll_count});
    if (sqlca.SQLCode != 0) {
        sqlca.commit(); // unknown whether a row exists: adding one could make two
        return;
    }
    if (ll_count < 1) {
        sqlca.execute(QStringLiteral("INSERT INTO company_tb (company_name, currency_sign) "
                                     "VALUES (?, ?)"),
                      {gs_company_name, gs_currency_sign});
        sqlca.commit();
        return;
    }

    // The frame's read of the row may have failed and left the globals at their defaults:
    // only an empty value of the row is replaced.
    sqlca.execute(QStringLiteral("UPDATE company_tb SET company_name = ? "
                                 "WHERE company_name IS NULL OR company_name = ''"),
                  {gs_company_name});
    sqlca.commit();
    sqlca.execute(QStringLiteral("UPDATE company_tb SET currency_sign = ? "
                                 "WHERE currency_sign IS NULL OR currency_sign = ''"),
                  {gs_currency_sign});
    sqlca.commit();

    QString name, sign;
    if (sqlca.selectInto(QStringLiteral("SELECT company_name, currency_sign FROM company_tb"), {},
                         {&name, &sign}) == 0) {
        if (!name.isEmpty())
            gs_company_name = name;
        if (!sign.isEmpty())
            gs_currency_sign = sign;
    }
}

void f_first_action() {
    if (sqlca.readOnly())
        return;
    const QString alter = QStringLiteral("ALTER TABLE company_tb");
    const rt::SqlDialect& dialect = sqlca.dialect();
    const QStringList columns = dialect.columns(sqlca.database(), QStringLiteral("company_tb"));
    if (columns.isEmpty()) {
        sqlca.commit(); // no table, or it cannot be read
        return;
    }
    auto has = [&columns](const char* name) {
        return columns.contains(QLatin1String(name), Qt::CaseInsensitive);
    };

    if (!has("stat_hdr_lines"))
        sqlca.executeImmediate(alter + QStringLiteral(" ADD stat_hdr_lines integer null"));
    if (!has("include_tax"))
        sqlca.executeImmediate(alter + QStringLiteral(" ADD include_tax ") +
                               dialect.textType(10, QStringLiteral("include_tax")) +
                               QStringLiteral(" null"));
    if (!has("version"))
        sqlca.executeImmediate(alter + QStringLiteral(" ADD version ") +
                               dialect.textType(25, QStringLiteral("version")) +
                               QStringLiteral(" null"));

    if (has("statement_header_lines")) {
        // The older layout's header lines are kept under the new name.
        sqlca.executeImmediate(QStringLiteral(
            "UPDATE company_tb SET stat_hdr_lines = CAST(statement_header_lines AS integer) "
            "WHERE stat_hdr_lines IS NULL"));
        sqlca.executeImmediate(alter + QStringLiteral(" DROP statement_header_lines"));
    }

    // Defaults go only where a value is missing, so that a failed read never replaces a
    // stored setting.
    sqlca.execute(
        QStringLiteral("UPDATE company_tb SET stat_hdr_lines = ? WHERE stat_hdr_lines IS NULL"),
        {0});
    sqlca.execute(QStringLiteral("UPDATE company_tb SET include_tax = ? "
                                 "WHERE include_tax IS NULL OR include_tax = ''"),
                  {QStringLiteral("Yes")});
    sqlca.execute(QStringLiteral("UPDATE company_tb SET version = ?"), {QStringLiteral("3.5")});
    sqlca.commit();
}
