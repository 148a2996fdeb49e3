/*
 * Small helpers the inventory windows share: switching the hub on and off, checking that the
 * tables an entry depends on are filled, colouring the mode notice and converting list numbers.
 * They keep no state of their own, and the setup check reads through sqlca.
 */
#include "inventory/inventory_window_helpers.h"

#include "globals/globals.h"
#include "runtime/decimal.h"
#include "runtime/messagebox.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/controlhost.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"

void f_enable_inventory_hub(bool enabled) {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_inventory")))
        hub->setEnabled(enabled);
}

int f_inventory_setup_check(bool purchasesToo) {
    QStringList missing;
    const std::pair<const char*, const char*> tables[] = {
        {"SELECT count(*) FROM supplier_tb", "Set Up Suppliers"},
        {"SELECT count(*) FROM inventory_items_tb", "Set Up Inventory Items"},
        {"SELECT count(*) FROM inventory_purchased_tb", "Inventory Purchases"}};
    // The purchases stand last in the table so that leaving them out only shortens the loop: two
    // tables for a purchase entry, three for a use.
    for (int t = 0; t < (purchasesToo ? 3 : 2); ++t) {
        long rows = 0;
        sqlca.selectInto(QString::fromLatin1(tables[t].first), {}, {&rows});
        if (rows == 0)
            missing << QString::fromLatin1(tables[t].second);
    }
    if (missing.isEmpty())
        return 0;
    QString text = QStringLiteral(
        "This Entry cannot be made before data\nare entered in these Referenced Windows:\n");
    // Each missing window gets its own line, after a blank one, in the order they have to be
    // filled.
    for (const QString& name : missing)
        text += QLatin1Char('\n') + name;
    rt::MessageBox(QStringLiteral("INVENTORY SETUP CHECK"), text);
    return 1;
}

void f_set_entry_notice(QWidget* notice, const QString& text, bool entry) {
    rt::setText(notice, text);
    rt::setBackColor(notice, entry ? rt::RGB(255, 0, 0) : rt::RGB(217, 217, 255));
    rt::setTextColor(notice, entry ? rt::RGB(255, 255, 255) : rt::RGB(0, 0, 0));
}

long f_whole_number(const rt::Decimal& d) {
    return d.isNull() ? 0 : long(d.toLongLong());
}
