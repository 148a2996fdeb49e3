#pragma once

#include "inventory/w_inventory_setup.h"
#include "inventory/w_suppliers.h"
#include "tests/inventory/inventorytest.h"

#include <QTest>

// Clicks and typing on a list as the operator does them.
class ListTest : public InventoryTest {
protected:
    // A click on a drawn object of the list: a heading (row 0) or a column of a row.
    static void clickOn(rt::DataWindow* dw, const QString& object, long row) {
        dw->show();
        dw->resize(dw->width() < 200 ? 800 : dw->width(), dw->height() < 200 ? 600 : dw->height());
        const QPoint at = dw->pointOf(object, row);
        ASSERT_NE(at, QPoint(-1, -1)) << object.toStdString() << " row " << row;
        QTest::mouseMove(dw->viewport(), at);
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at);
    }
    // Column values of every row, in list order.
    static QStringList column(const rt::DataWindow* dw, int col) {
        QStringList out;
        for (long r = 1; r <= dw->rowcount(); ++r)
            out << dw->getitemstring(r, col);
        return out;
    }
    static std::vector<long> selected(const rt::DataWindow* dw) {
        std::vector<long> rows;
        for (long r = dw->getselectedrow(0); r > 0; r = dw->getselectedrow(r))
            rows.push_back(r);
        return rows;
    }
};
