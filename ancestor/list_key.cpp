/*
 * Builds a retrieval key from columns 1 to `columns` of one row, so the key's values follow the
 * list's column order.
 */
#include "ancestor/list_key.h"

#include "runtime/dw/datastore.h"

std::vector<rt::Value> listKey(const rt::DataStore* list, long row, int columns) {
    std::vector<rt::Value> key;
    for (int column = 1; column <= columns; ++column) {
        const rt::Decimal n = list->getitemnumber(row, column);
        key.push_back(n.isNull() ? rt::Value() : rt::Value(n.truncate(0).toLongLong()));
    }
    return key;
}
