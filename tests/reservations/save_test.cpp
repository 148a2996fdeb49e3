#include "tests/reservations/savetest.h"

namespace {

using D = ReservationsDetail;
const QDate kToday(2026, 12, 14);

class Save : public SaveTest {};

} // namespace

TEST_F(Save, ANewReservationIsStoredWithEverythingThatFollows) {
    newReservation(QStringLiteral("Smith, John"), 101, kToday, kToday.addDays(2));
    EXPECT_EQ(roomSelection().opened, 1);
    EXPECT_TRUE(roomSelection().sent.add_flag);
    EXPECT_EQ(roomSelection().sent.room_number, 0);
    EXPECT_EQ(roomSelection().sent.departure_date, kToday.addDays(2));
    EXPECT_EQ(detail().getitemdecimal(1, D::room_rent), money("200.00"));
    EXPECT_EQ(detail().getitemdecimal(1, D::balance_due), money("220.00"));

    w->pb_update_clicked();
    // Party of one, no discount, no agent: nothing to ask.
    EXPECT_EQ(dialogOpened, 0);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    ASSERT_EQ(count(QStringLiteral("reservations_tb")), 1);
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"reservation_number", "1"},    {"guest_name", "Smith, John"},
        {"room_number", "101"},         {"rate_type", "Standard"},
        {"room_rent", "200"},           {"tax_amount", "20"},
        {"balance_due", "220"},         {"company_taxname", "GST"},
        {"company_taxnumber", "T-123"}, {"inverted_guest_name", "John Smith"},
        {"arrival_date", "2026-12-14"}, {"departure_date", "2026-12-16"},
        {"check_in_time", "14:00:00"},  {"check_out_time", "11:00:00"},
    };
    for (const auto& e : expected) {
        const rt::Value v = column(1, QString::fromLatin1(e.column));
        const QString text = v.type() == rt::Value::Type::Decimal
                                 ? QString::number(v.toDecimal().toString().toDouble())
                                 : v.toString();
        EXPECT_EQ(text, e.value) << e.column;
    }
    EXPECT_TRUE(column(1, QStringLiteral("status")).isNull());
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 0);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(w->ii_last_tabpage, 2);
    ASSERT_EQ(w->dw_1().rowcount(), 1);
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_TRUE(w->dw_1().isselected(1));
}
