#include "inventory/next_number.h"

#include "main/globals.h"

long inventory_next_number(const char* table, const char* column, bool* ok) {
    long highest = 0;
    const long code = sqlca.selectInto(
        QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(column), QLatin1String(table)),
        {}, {&highest});
    if (ok)
        *ok = code == 0;
    return highest + 1;
}

long inventory_next_batch_number(long itemNo, bool* ok) {
    long highest = 0;
    const long code = sqlca.selectInto(
        QStringLiteral("SELECT max(batch_no) FROM inventory_purchased_tb WHERE item_no = ?"),
        {itemNo}, {&highest});
    if (ok)
        *ok = code == 0 || code == 100;
    return highest + 1;
}
