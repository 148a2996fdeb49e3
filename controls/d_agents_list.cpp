/*
 * Builds a read-only list definition: the SELECT, its sort, the band heights and one loop that
 * gives three columns a field and a heading each. No update table is named, so the list has
 * nowhere to write to.
 */
#include "runtime/dw/dataobjects.h"

// The booking agents by name: the agents window's list and the reservation detail's
// agent drop-down. Read-only.
RT_DATAOBJECT(d_agents_list) {
    rt::DataObjectDef d("d_agents_list");
    d.select(QStringLiteral("SELECT name, city, country FROM agents_tb"));
    d.sortBy(QStringLiteral("name A"));
    d.bandHeight(rt::Band::Header, 96);
    d.bandHeight(rt::Band::Detail, 84);
    struct Column {
        const char* name;
        const char* title;
        int x;
        int width;
    };
    // Field and heading share x and width, which keeps them aligned; 9 units part the columns, as
    // in 9 + 768 + 9 = 786.
    for (const Column& c : {Column{"name", "Name", 9, 768}, Column{"city", "City", 786, 567},
                            Column{"country", "Country", 1362, 649}}) {
        const QString name = QString::fromLatin1(c.name);
        d.column(name, rt::ColumnType::text(35))
            .at(c.x, 4, c.width, 76)
            .format(QStringLiteral("[general]"))
            .bold()
            .fontSize(10);
        d.heading(name, QString::fromLatin1(c.title))
            .at(c.x, 12, c.width, 80)
            .align(rt::Alignment::Center)
            .bold()
            .fontSize(10);
    }
    return d;
}
