/*
 * Defines the data object for an agent's monthly statement: its query and arguments, then the
 * objects of the page, placed by fixed coordinates. Small helpers set the shared look and draw
 * boxes and lines, while the tables kRowY and kDetail hold positions that several objects share.
 * Columns are declared in the order of the query's result. The frames, lines and totals repeat
 * positions that follow from those tables, so a change to a table must be carried over to them.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

#include <algorithm>

// One booking agent's statement for one month: a letterhead with the company's and the
// agent's addresses, a line a reservation departing in the month, and the totals of
// room rent and commission.

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;

// The part after the semicolon shows a negative amount in red brackets, -50 as (50.00).
const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");
const QString kGeneral = QStringLiteral("[general]");
constexpr int kBoxed = 2;

QString colour(int red, int green, int blue) {
    return QString::number(rt::RGB(red, green, blue));
}

// Sets size 10 and the colours and returns the same object in its own type, so that further calls
// can be chained. A caller that wants size 12 must set it afterwards, or this would put it back to
// 10. An empty `back` leaves the background unset.
template <class Object> Object& look(Object& o, const QString& fore, const QString& back) {
    o.fontSize(10).color(fore);
    if (!back.isEmpty())
        o.background(back);
    return o;
}

// A rectangle is declared as a text object without text whose kind is then changed.
void frame(rt::DataObjectDef& d, const char* name, int x, int y, int width, int height) {
    d.text(QString::fromLatin1(name), QString())
        .in(Band::Header)
        .at(x, y, width, height)
        .set(QStringLiteral("kind"), QStringLiteral("rectangle"))
        .set(QStringLiteral("pen"), QStringLiteral("5"))
        .color(colour(0, 0, 255));
}

// A side of 0 becomes 1, so the line from 1157, 252 to 1157, 496 gets a box 1 wide and 244 high,
// while `x2` and `y2` keep the true end point. The end must not lie left of or above the start, as
// the difference would be cut to 1.
void line(rt::DataObjectDef& d, const char* name, int x1, int y1, int x2, int y2) {
    d.text(QString::fromLatin1(name), QString())
        .in(Band::Header)
        .at(x1, y1, std::max(1, x2 - x1), std::max(1, y2 - y1))
        .set(QStringLiteral("kind"), QStringLiteral("line"))
        .set(QStringLiteral("x2"), QString::number(x2))
        .set(QStringLiteral("y2"), QString::number(y2))
        .set(QStringLiteral("pen"), QStringLiteral("5"))
        .color(colour(0, 0, 255));
}

// The header's rows of the address blocks.
constexpr int kRowY[] = {260, 340, 424, 508, 588};
// Each row ends 4 units short of the next: 260 + 76 = 336 before 340, and 340 + 80 = 420 before
// 424.
int rowHeight(int y) {
    return y == 340 || y == 424 ? 80 : 76;
}

// A column of the reservation line; `x` and `width` serve both the cell and its heading.
struct Detail {
    const char* column;
    ColumnType type;
    const char* heading;
    int x;
    int width;
};
const Detail kDetail[] = {
    {"guest_name", ColumnType::text(35), "Guest Name", 14, 663},
    {"reservation_number", ColumnType::decimal(0), "Reservation", 681, 375},
    {"reservation_date", ColumnType::date(), "Reservation Date", 1061, 375},
    {"arrival_date", ColumnType::date(), "Arrival Date", 1440, 329},
    {"departure_date", ColumnType::date(), "Departure Date", 1774, 347},
    {"commission_rate", ColumnType::decimal(2), "Commission Percentage", 2126, 384},
    {"room_rent", ColumnType::decimal(2), "Room Rent", 2514, 384},
    {"commission_amount", ColumnType::decimal(2), "Commission Amount", 2903, 384},
};

QString monthOf() {
    static const char* const names[] = {"January",   "February", "March",   "April",
                                        "May",       "June",     "July",    "August",
                                        "September", "October",  "November"};
    // Each condition is the else branch of the one before. Month 12 fails all eleven tests and
    // reaches 'December', and eleven brackets close the nest.
    QString expression;
    for (int m = 1; m <= 11; ++m)
        expression += QStringLiteral("if( month(  departure_date ) = %1, '%2', ")
                          .arg(m)
                          .arg(QLatin1String(names[m - 1]));
    return expression + QStringLiteral(" 'December'") + QString(11, QLatin1Char(')')) +
           QStringLiteral(" + ' ' + year( departure_date )");
}

} // namespace

RT_DATAOBJECT(d_agent_commissions) {
    rt::DataObjectDef d(QStringLiteral("d_agent_commissions"));
    d.presentation(rt::Presentation::Tabular);
    // company_tb has no join condition, so the company's columns are added to each of the agent's
    // reservation rows. That is how the letterhead takes both addresses from one result.
    d.select(QStringLiteral(
        "SELECT agent_statement_vw.agent_name, agent_statement_vw.street, "
        "agent_statement_vw.city, agent_statement_vw.country, agent_statement_vw.postal_code, "
        "agent_statement_vw.guest_name, agent_statement_vw.reservation_number, "
        "agent_statement_vw.reservation_date, agent_statement_vw.arrival_date, "
        "agent_statement_vw.departure_date, agent_statement_vw.commission_rate, "
        "agent_statement_vw.room_rent, agent_statement_vw.commission_amount, "
        "company_tb.company_name, company_tb.street_address, company_tb.city, "
        "company_tb.country, company_tb.postal_code, company_tb.phone, company_tb.fax, "
        "company_tb.email FROM agent_statement_vw, company_tb "
        "WHERE agent_statement_vw.agent_name = ? "
        "AND year(agent_statement_vw.departure_date) = ? "
        "AND month(agent_statement_vw.departure_date) = ?"));
    // Same order as the question marks. The year comes before the month here, while
    // d_commissions_month takes the month first.
    d.argument(QStringLiteral("agent_name"), ColumnType::text(35));
    d.argument(QStringLiteral("year"), ColumnType::number());
    d.argument(QStringLiteral("month"), ColumnType::number());

    const QString black = colour(0, 0, 0);
    const QString white = colour(255, 255, 255);
    const QString maroon = colour(128, 0, 0);
    const QString pale = colour(231, 238, 254);

    // The agent's address, then the reservation's columns, then the company's.
    const char* const agent[] = {"agent_name", "street", "city", "country", "postal_code"};
    for (int i = 0; i < 5; ++i)
        look(d.column(QString::fromLatin1(agent[i]), ColumnType::text(i == 4 ? 25 : 35))
                 .in(Band::Header)
                 .at(2363, kRowY[i], 914, rowHeight(kRowY[i])),
             i == 0 ? maroon : black, white);
    for (const Detail& c : kDetail) {
        const QString column = QString::fromLatin1(c.column);
        // The size tells amounts from the reservation number, a decimal without places that is
        // centred in the general format. The commission rate counts as an amount.
        const bool amount = c.type.kind == ColumnType::Decimal && c.type.size == 2;
        const bool dates = column == u"arrival_date" || column == u"departure_date";
        const bool tinted = column == u"guest_name" || column == u"commission_amount";
        look(d.column(column, c.type).at(c.x, 4, c.width, 76), dates ? maroon : black,
             tinted ? colour(254, 255, 223) : white)
            .border(kBoxed)
            .align(amount                    ? Alignment::Right
                   : column == u"guest_name" ? Alignment::Left
                                             : Alignment::Center)
            .format(amount ? kMoney : kGeneral);
        // Headings begin at 688, below the frames, which end at 248 + 428 = 676.
        look(d.heading(column, QString::fromLatin1(c.heading)).at(c.x, 688, c.width, 144), black,
             pale)
            .border(kBoxed)
            .align(Alignment::Center);
    }
    const char* const company[] = {"company_name", "street_address", "city", "country",
                                   "postal_code"};
    // The prefix keeps these apart from the agent's city, country and postal_code, declared above
    // under the bare names.
    for (int i = 0; i < 5; ++i)
        look(d.column(QStringLiteral("company_tb_") + QLatin1String(company[i]),
                      ColumnType::text(i == 4 ? 25 : 35))
                 .in(Band::Header)
                 .at(23, kRowY[i], 850, rowHeight(kRowY[i])),
             i == 0 ? maroon : black, pale);
    look(d.column(QStringLiteral("company_tb_phone"), ColumnType::text(25))
             .in(Band::Header)
             .at(1170, 260, 672, 76),
         black, white);
    look(d.column(QStringLiteral("company_tb_fax"), ColumnType::text(25))
             .in(Band::Header)
             .at(1170, 340, 672, 80),
         black, white);
    // The value stands a row below its label and starts at the same x, which gives it 928 units;
    // phone and fax sit beside their labels with 672.
    look(d.column(QStringLiteral("company_tb_email"), ColumnType::text(25))
             .in(Band::Header)
             .at(919, 508, 928, 76),
         black, white);

    // The top two lines.
    d.compute("today_c", "today()")
        .in(Band::Header)
        .at(64, 20, 558, 88)
        .align(Alignment::Center)
        .format(QStringLiteral("d-mmm-yyyy"))
        .fontSize(12);
    look(d.text("title_t", "Booking Agent Statement").in(Band::Header).at(1088, 20, 1129, 80),
         black, colour(217, 217, 255))
        .fontSize(12)
        .border(1)
        .align(Alignment::Center);
    d.compute("page_c", "'Page ' + page() + ' of ' + pageCount()")
        .in(Band::Header)
        .at(2670, 20, 507, 88)
        .align(Alignment::Center)
        .fontSize(12);
    look(d.text("month_of_t", "Month of").in(Band::Header).at(1294, 136, 334, 80), maroon, white)
        .fontSize(12)
        .align(Alignment::Center);
    // The query admits one month only, so the text is the same whichever row supplies the date.
    look(d.compute("month_c", monthOf()).in(Band::Header).at(1641, 136, 562, 80), maroon, white)
        .fontSize(12);

    // The contact and agent labels.
    const char* const contact[] = {"Phone", "Fax", "Email"};
    for (int i = 0; i < 3; ++i)
        look(d.text(QStringLiteral("contact_%1_t").arg(i), QString::fromLatin1(contact[i]))
                 .in(Band::Header)
                 .at(919, kRowY[i], 229, rowHeight(kRowY[i])),
             black, pale);
    const char* const labels[] = {"Agent Name:", "Street:", "City:", "Country:", "Postal Code:"};
    for (int i = 0; i < 5; ++i)
        look(d.text(QStringLiteral("agent_%1_t").arg(i), QString::fromLatin1(labels[i]))
                 .in(Band::Header)
                 .at(1883, kRowY[i], 434, rowHeight(kRowY[i])),
             black, pale);
    frame(d, "company_r", 9, 248, 882, 428);
    frame(d, "contact_r", 901, 248, 960, 428);
    frame(d, "labels_r", 1870, 248, 466, 428);
    frame(d, "agent_r", 2345, 248, 946, 428);
    // The first line runs between the labels, which end at 919 + 229 = 1148, and the values at
    // 1170. The second parts the email label, ending at 424 + 80 = 504, from its value at 508.
    line(d, "contact_l1", 1157, 252, 1157, 496);
    line(d, "contact_l2", 923, 504, 1134, 504);

    look(d.text("totals_t", "Totals").in(Band::Summary).at(2126, 4, 384, 68), black,
         colour(255, 237, 174))
        .border(kBoxed)
        .align(Alignment::Center);
    // Shares x and width with the room rent column in kDetail, as the commission total does with
    // its own column; a moved column needs its total moved too.
    look(d.compute("total_room_rent", "sum( room_rent  for all ) ")
             .in(Band::Summary)
             .at(2514, 4, 384, 68),
         black, colour(232, 232, 255))
        .border(kBoxed)
        .align(Alignment::Right)
        .format(kMoney);
    look(d.compute("total_commission", "sum(  commission_amount  for all )")
             .in(Band::Summary)
             .at(2903, 4, 384, 68),
         black, colour(232, 232, 255))
        .border(kBoxed)
        .align(Alignment::Right)
        .format(kMoney);

    // The number settles the order when a guest has several reservations.
    d.sortBy(QStringLiteral("guest_name A, reservation_number A"));
    // Holds the column headings, which end at 688 + 144 = 832.
    d.bandHeight(Band::Header, 836);
    d.bandHeight(Band::Detail, 84);
    d.bandHeight(Band::Summary, 80);
    d.bandHeight(Band::Footer, 0);
    return d;
}
