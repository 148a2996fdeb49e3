/*
 * Builds a form for the one row of agents_tb whose name matches the argument. A list of fields
 * drives a loop that lays out the eight text columns with their labels, and a second loop adds the
 * two commission figures below them. One tab counter runs through both loops, so the keyboard
 * follows the order of the lists. The key and the database name of the amount are set last, since
 * findColumn() needs the columns to exist.
 */
#include "controls/agents_columns.h"
#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

#include <string_view>
#include <tuple>

// One booking agent as a form, found by name: address, telephone and the commission as
// a percentage or an amount.
RT_DATAOBJECT(d_agents_detail) {
    rt::DataObjectDef d("d_agents_detail");
    // The amount is selected under an alias, which is the name the form's column must carry; its
    // real database name is given further down.
    d.select("SELECT name, street, city, country, postal_code, phone, fax, email, "
             "commission_percentage, commission_amount AS agents_tb_commission_amount "
             "FROM agents_tb WHERE name = ?");
    // Supplies the value for the question mark in the select, with the same length of 35 as the
    // name column.
    d.argument("name", rt::ColumnType::text(35));
    d.presentation(rt::Presentation::Freeform);
    d.bandHeight(rt::Band::Header, 0);
    d.bandHeight(rt::Band::Detail, 880);
    const QString kWhite = QStringLiteral("16777215");
    const QString kLilac = QString::number(217 + 217 * 256 + 255 * 65536);
    const QString kCream = QString::number(252 + 255 * 256 + 225 * 65536);
    // back points at one of the colour strings above, so those must outlive the loop that reads
    // it.
    struct Field {
        const char* column;
        const char* label;
        int length;
        int y;
        const QString* back;
    };
    // Rows are 80 units apart and 64 high, which leaves a gap of 16. A field added here also needs
    // the commission block below moved down.
    const Field fields[] = {
        {"name", "Name:", 35, 0, &kLilac},
        {"street", "Street:", 35, 80, &kWhite},
        {"city", "City:", 35, 160, &kWhite},
        {"country", "Country:", 35, 240, &kWhite},
        {"postal_code", "Postal Code:", 25, 320, &kWhite},
        {"phone", "Phone:", 25, 400, &kCream},
        {"fax", "Fax:", 25, 480, &kCream},
        {"email", "Email:", 25, 560, &kCream},
    };
    auto label = [&d](const QString& name, const char* text, int y) {
        d.text(name, QString::fromLatin1(text))
            .in(rt::Band::Detail)
            .at(18, y, 421, 64)
            .bold()
            .fontSize(10)
            .color(QStringLiteral("16777215"))
            .background(QStringLiteral("12845056"))
            .border(6);
    };
    int tab = 10;
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        rt::ColumnDef& c = d.column(column, rt::ColumnType::text(f.length))
                               .at(457, f.y, 841, 64)
                               .tab(tab)
                               .border(5)
                               .bold()
                               .fontSize(10)
                               .background(*f.back)
                               .format(QStringLiteral("[general]"));
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses. Phone and fax take a mask, the other fields a length limit.
        if (f.column == std::string_view("phone") || f.column == std::string_view("fax"))
            c.mask(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXX"));
        else
            c.limit(f.length);
        label(column + QStringLiteral("_t"), f.label, f.y == 0 ? 4 : f.y + 4);
        tab += 10;
    }
    d.text("commission_t", "Commission Rate:")
        .in(rt::Band::Detail)
        .at(18, 644, 544, 64)
        .bold()
        .fontSize(10)
        .color(QStringLiteral("16777215"))
        .background(QString::number(130 * 65536))
        .border(6);
    // The tab counter carries on from the fields: they took 10 to 80, so the percentage gets 90
    // and the amount 100.
    for (const auto& [column, text, y] :
         {std::tuple{"commission_percentage", "   Percentage", 720},
          std::tuple{"agents_tb_commission_amount", "   Amount", 804}}) {
        d.column(QString::fromLatin1(column), rt::ColumnType::decimal(2))
            .at(457, y, 407, 64)
            .tab(tab)
            .border(5)
            .bold()
            .fontSize(10)
            .background(kCream)
            .format(QString::fromLatin1(ControlsStyle::kMoney))
            .align(rt::Alignment::Right);
        label(QString::fromLatin1(column) + QStringLiteral("_t"), text, y == 720 ? 724 : 804);
        tab += 10;
    }
    // Links the aliased column to its real name in the table, so that an update writes
    // commission_amount and not the alias.
    d.findColumn("agents_tb_commission_amount")->db(QStringLiteral("commission_amount"));
    d.text("as_in_t", "As In 10.25%")
        .in(rt::Band::Detail)
        .at(882, 720, 384, 64) // 5 units wider than drawn, for the text in bold 10 points
        .bold()
        .fontSize(10)
        .background(kLilac)
        .align(rt::Alignment::Center);
    d.findColumn("name")->key();
    d.update("agents_tb");
    return d;
}
