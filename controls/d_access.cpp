/*
 * Defines three data objects over two tables: the window levels for editing, the same levels for
 * viewing, and the users. Each definition selects and sorts its rows, sets the band heights,
 * places its columns and then puts a heading over each through the shared heading(). The two that
 * call update() name a table to write back to; the other only shows its rows. The drop-down lists
 * turn stored level numbers into words.
 */
#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

namespace {

// Colours are single numbers made of red + green * 256 + blue * 65536, so this one is pure blue at
// strength 166.
const QString kHeader = QString::number(166 * 65536);
// The same colour as the rgb(252, 255, 225) in the expression below; change both together, or the
// other rows will differ from the default.
const QString kCream = QString::number(252 + 255 * 256 + 225 * 65536);
// The level of the row in hand stands out from the cream of the others.
const QString kCurrentOrCream =
    kCream +
    QStringLiteral("\tif(currentrow() = getrow(), rgb(221, 221, 255), rgb(252, 255, 225))");

// Headings of the access and user lists: white on dark blue, raised.
void heading(rt::DataObjectDef& d, const char* column, const char* text, int x, int width,
             int height) {
    d.heading(QString::fromLatin1(column), QString::fromLatin1(text))
        .at(x, 4, width, height)
        .bold()
        .fontSize(12)
        .color(QStringLiteral("16777215"))
        .background(kHeader)
        .border(6)
        .align(rt::Alignment::Center);
}

// Each pair holds the text shown and then the code stored: choosing Medium stores 2. A lower
// number means a higher level.
std::vector<std::pair<QString, QString>> levels() {
    return {{QStringLiteral("Highest"), QStringLiteral("1")},
            {QStringLiteral("Medium"), QStringLiteral("2")},
            {QStringLiteral("Lowest"), QStringLiteral("3")}};
}

} // namespace

// The access level of every guarded window; only the level is changed.
RT_DATAOBJECT(d_access) {
    rt::DataObjectDef d("d_access");
    d.select("SELECT window_name, access_code FROM access_tb");
    d.sortBy(QStringLiteral("window_name A"));
    d.bandHeight(rt::Band::Header, 172);
    d.bandHeight(rt::Band::Detail, 84);
    // The key identifies the row to write when a level changes. The column has no tab position,
    // unlike access_code.
    d.column("window_name", rt::ColumnType::text(20))
        .key()
        .at(9, 4, 901, 76)
        .bold()
        .fontSize(10)
        .background(QString::number(232 + 232 * 256 + 255 * 65536));
    d.column("access_code", rt::ColumnType::number())
        .at(919, 4, 334, 80)
        .tab(10)
        .bold()
        .fontSize(10)
        .dropdownlist(levels())
        .background(kCurrentOrCream);
    // Each heading repeats the x and width of its column, so the two must be moved together. The
    // height of 164 with 4 units above and below fills the header band of 172.
    heading(d, "window_name", "Window Name", 9, 901, 164);
    heading(d, "access_code", "Access Code", 919, 334, 164);
    // Names access_code as the one column to be written, so window_name serves only to find the
    // row.
    d.update("access_tb", {QStringLiteral("access_code")});
    return d;
}

// The same levels, read-only, beside the users.
RT_DATAOBJECT(d_access2) {
    // Has neither a key, a tab position nor an update table, which is what keeps this copy of the
    // list for viewing only.
    rt::DataObjectDef d("d_access2");
    d.select("SELECT window_name, access_code FROM access_tb");
    d.sortBy(QStringLiteral("window_name A"));
    d.bandHeight(rt::Band::Header, 172);
    d.bandHeight(rt::Band::Detail, 84);
    d.column("window_name", rt::ColumnType::text(20))
        .at(9, 4, 800, 76)
        .bold()
        .fontSize(10)
        .background(QString::number(217 + 217 * 256 + 255 * 65536));
    d.column("access_code", rt::ColumnType::number())
        .at(818, 4, 500, 76)
        .bold()
        .fontSize(10)
        .dropdownlist(levels())
        .background(kCream);
    heading(d, "window_name", "Strategic Windows\nAccess set by Code", 9, 800, 164);
    heading(d, "access_code", "Access Code", 818, 500, 164);
    return d;
}

// The users: full name, logon ID, password (kept as its hash, never shown) and own code.
RT_DATAOBJECT(d_user) {
    rt::DataObjectDef d("d_user");
    d.select("SELECT user_name, user_id, password, access_code FROM user_tb");
    d.sortBy(QStringLiteral("user_name A"));
    d.bandHeight(rt::Band::Header, 100);
    d.bandHeight(rt::Band::Detail, 84);
    d.column("user_name", rt::ColumnType::text(25))
        .key()
        .at(9, 4, 946, 76)
        .tab(10)
        .limit(25)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"))
        .background(QString::number(232 + 232 * 256 + 255 * 65536));
    d.column("user_id", rt::ColumnType::text(25))
        .at(965, 4, 731, 76)
        .tab(20)
        .bold()
        .fontSize(10)
        .mask(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXX"));
    d.column("password", rt::ColumnType::text(128))
        .at(1705, 4, 736, 76)
        .tab(30)
        .bold()
        .fontSize(10)
        // No limit here: the window refuses a password of the wrong length with a message.
        .secret(0)
        .background(QString::number(247 + 254 * 256 + 207 * 65536));
    // Spells out its own list instead of using levels() because a user may also have None, stored
    // as 0, which the window lists do not offer.
    d.column("access_code", rt::ColumnType::number())
        .at(2450, 4, 544, 76)
        .tab(40)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[General]"))
        .dropdownlist({{QStringLiteral("Highest"), QStringLiteral("1")},
                       {QStringLiteral("Medium"), QStringLiteral("2")},
                       {QStringLiteral("Lowest"), QStringLiteral("3")},
                       {QStringLiteral("None"), QStringLiteral("0")}});
    heading(d, "user_name", "User's Full Name", 9, 946, 92);
    heading(d, "user_id", "User Id", 965, 731, 92);
    heading(d, "password", "Password", 1705, 736, 92);
    heading(d, "access_code", "Access Code", 2450, 544, 92);
    // No column list is given here, unlike in d_access, where writing is narrowed to the level.
    d.update("user_tb");
    return d;
}
