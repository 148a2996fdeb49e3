/*
 * Describes a freeform data object that reads the company row and writes it back to company_tb.
 * Two local helpers place the repeated parts, a bold label on the left and a bordered field on the
 * right, while the hints and the settings title are placed one by one. Rows step down by 80 units
 * from y 4 to y 1124, and the tab numbers, not the order of the calls, set the way through the
 * fields.
 */
#include "controls/company_columns.h"
#include "runtime/dw/dataobjects.h"

// The hotel's one company row as a form: letterhead, currency, room tax, default times
// and the statement settings.
RT_DATAOBJECT(d_company) {
    rt::DataObjectDef d("d_company");
    d.select("SELECT company_name, street_address, city, country, postal_code, phone, fax, "
             "email, currency_sign, taxnumber, taxname, tax_percentage, checkin_time, "
             "checkout_time, stat_hdr_lines, include_tax FROM company_tb");
    d.presentation(rt::Presentation::Freeform);
    d.bandHeight(rt::Band::Header, 0);
    // The last row starts at 1124 and is 64 high, so it ends at 1188, inside the 1200.
    d.bandHeight(rt::Band::Detail, 1200);
    const QString kMask25 = QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXX");
    auto label = [&d](const char* name, const char* text, int y) {
        d.text(QString::fromLatin1(name), QString::fromLatin1(text))
            .in(rt::Band::Detail)
            .at(14, y, 760, 64) // 6 units wider than drawn, for bold 10 points
            .bold()
            .fontSize(10)
            .color(QStringLiteral("12845056"));
    };
    // Returns the new column itself, so a call can go on to add its limit, mask or key in the same
    // statement.
    auto field = [&d](const char* name, rt::ColumnType type, int x, int y, int width,
                      int tab) -> rt::ColumnDef& {
        return d.column(QString::fromLatin1(name), type).at(x, y, width, 64).tab(tab).border(5);
    };
    label("company_name_t", "Company Name:", 4);
    // Marked as the key, the column by which an update finds the row in company_tb.
    field("company_name", rt::ColumnType::text(35), 791, 4, 1198, 10)
        .limit(35)
        .format(QStringLiteral("[general]"))
        .key();
    label("street_address_t", "Street Address:", 84);
    field("street_address", rt::ColumnType::text(35), 791, 84, 1198, 20).limit(35);
    label("city_t", "City and State/Province:", 164);
    field("city", rt::ColumnType::text(35), 791, 164, 1198, 30).limit(35);
    label("country_t", "Country:", 244);
    field("country", rt::ColumnType::text(35), 791, 244, 1198, 40).limit(35);
    label("postal_code_t", "Postal / Zip Code:", 324);
    field("postal_code", rt::ColumnType::text(25), 791, 324, 800, 50).limit(25);
    label("phone_t", "Phone / Fax:", 404);
    // Fields sharing a label are known by their own part of it.
    field("phone", rt::ColumnType::text(25), 791, 404, 581, 60)
        .mask(kMask25)
        .set(QStringLiteral("tag"), QStringLiteral("Phone"));
    field("fax", rt::ColumnType::text(25), 1408, 404, 581, 70)
        .mask(kMask25)
        .set(QStringLiteral("tag"), QStringLiteral("Fax"));
    label("email_t", "Company Email:", 484);
    field("email", rt::ColumnType::text(25), 791, 484, 800, 80).limit(25);
    label("currency_sign_t", "Currency Sign:", 564);
    field("currency_sign", rt::ColumnType::text(1), 791, 564, 297, 90).limit(1);
    label("taxname_t", "Tax Name / Tax Number:", 644);
    // The calls follow the SELECT, number before name, but tab 100 on the name and 110 on the
    // number lead the cursor from left to right.
    field("taxnumber", rt::ColumnType::text(25), 1408, 644, 581, 110)
        .set(QStringLiteral("tag"), QStringLiteral("Tax Number"));
    field("taxname", rt::ColumnType::text(25), 791, 644, 581, 100)
        .set(QStringLiteral("tag"), QStringLiteral("Tax Name"));
    label("tax_percentage_t", "Tax Percentage:", 724);
    // The escaped percent sign is plain text in the format, so 7.25, typed as the hint shows,
    // appears as 7.25% and not as 725.00%.
    field("tax_percentage", rt::ColumnType::decimal(2), 791, 724, 411, 120)
        .mask(QStringLiteral("##0.00"))
        .format(QStringLiteral("##0.00\\%")); // kept as a percentage: 10 shows "10.00%"
    d.text("tax_hint_t", "As In:  7.25")
        .in(rt::Band::Detail)
        .at(1221, 724, 453, 64)
        .bold()
        .fontSize(10)
        .background(QStringLiteral("13631223"));
    label("checkin_time_t", "Default Check-In Time:", 804);
    field("checkin_time", rt::ColumnType::time(), 791, 804, 300, 130).mask(QStringLiteral("hh:mm"));
    // Two lines of text beside two rows: 804 + 144 = 948, which is also where the check-out row
    // ends, 884 + 64.
    d.text("time_hint_t", "As In:\n00:00 To 24:00")
        .in(rt::Band::Detail)
        .at(1221, 804, 457, 144)
        .bold()
        .fontSize(10);
    label("checkout_time_t", "Default Check-Out Time:", 884);
    field("checkout_time", rt::ColumnType::time(), 791, 884, 300, 140)
        .mask(QStringLiteral("hh:mm"))
        .format(QStringLiteral("[time]"));
    d.text("settings_t", "Guest Statement and Confirmation Settings:")
        .in(rt::Band::Detail)
        .at(14, 964, 1298, 64)
        .bold()
        .fontSize(10)
        .color(QStringLiteral("16711680"));
    label("stat_hdr_lines_t", "Blank Letterhead Lines:", 1044);
    field("stat_hdr_lines", rt::ColumnType::number(), 791, 1044, 206, 150)
        .mask(QStringLiteral("#0"));
    d.text("letterhead_hint_t", "0 If not using Letterhead Paper")
        .in(rt::Band::Detail)
        .at(1010, 1044, 987, 64)
        .bold()
        .fontSize(10);
    label("include_tax_t", "Add Tax to Line Amounts:", 1124);
    // Each entry is the shown text, a tab and the stored value, closed by a slash; here both are
    // the same word, so the column holds Yes or No.
    field("include_tax", rt::ColumnType::text(10), 791, 1124, 206, 160)
        .dropdownlist(QStringLiteral("Yes\tYes/No\tNo/"));
    // 9 points: "Statement Taxes shown separately" in bold 10 points is wider than the room
    // left of the form's edge.
    d.text("include_taxes_t", "").in(rt::Band::Detail).at(1010, 1124, 987, 64).bold().fontSize(9);
    d.update("company_tb");
    return d;
}
