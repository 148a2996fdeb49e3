#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "charges/d_service_type.h"
#include "runtime/dw/dataobjects.h"
#include "tests/charges/chargestest.h"

namespace {

struct ColumnCase {
    const char* name;
    const char* dataobject;
    std::vector<const char*> columns; // in the constants' order, from 1
    int count;
};

class ChargesColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ChargesColumns, NamedConstantsFollowTheColumnOrder) {
    const ColumnCase& c = GetParam();
    const auto d = rt::DataObjects::find(QString::fromLatin1(c.dataobject));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(int(d->columns.size()), c.count);
    for (size_t i = 0; i < c.columns.size(); ++i)
        EXPECT_EQ(d->columnNumber(QString::fromLatin1(c.columns[i])), int(i) + 1) << c.columns[i];
}

INSTANTIATE_TEST_SUITE_P(
    , ChargesColumns,
    ::testing::Values(ColumnCase{"list",
                                 "d_charges_list",
                                 {"reservation_number", "room_number", "guest_name", "arrival_date",
                                  "departure_date", "room_rent", "guest_charges",
                                  "deposit_received"},
                                 ChargesList::columnCount},
                      ColumnCase{"detail",
                                 "d_charges_detail",
                                 {"reservation_number", "reservations_tb_guest_name", "charge_no",
                                  "service_type", "charge_date", "charge_amount",
                                  "charges_tb_status", "charges_tb_reservation_date",
                                  "charges_tb_charge_tax_rate", "charges_tb_charge_tax_amount"},
                                 ChargesDetail::columnCount},
                      ColumnCase{"services",
                                 "d_service_type",
                                 {"service_type", "service_fee"},
                                 ServiceType::columnCount}),
    [](const auto& info) { return std::string(info.param.name); });

// Spot checks that the constants name the columns the window reads by number.
static_assert(ChargesList::guest_charges == 7 && ChargesList::guest_name == 3);
static_assert(ChargesDetail::service_type == 4 &&
              ChargesDetail::charges_tb_charge_tax_amount == 10);

using ChargesDataObjects = ChargesTest;

TEST_F(ChargesDataObjects, TheDetailWritesChargesButNeverTheGuestName) {
    addReservation(5, QStringLiteral("Avery, Jo"));
    addCharge(5, 1, rt::Decimal(30));
    withoutReservationReferences();
    addCharge(6, 1, rt::Decimal(99)); // no reservation: never shown
    rt::DataStore detail(QStringLiteral("d_charges_detail"));
    detail.settransobject(sqlca);
    ASSERT_EQ(detail.retrieve({rt::Value(5)}), 1);
    EXPECT_EQ(detail.getitemstring(1, ChargesDetail::reservations_tb_guest_name), "Avery, Jo");
    detail.setitem(1, ChargesDetail::reservations_tb_guest_name, QStringLiteral("Other"));
    detail.setitem(1, ChargesDetail::charge_amount, rt::Decimal(45));
    ASSERT_EQ(detail.update(), 1) << sqlca.SQLErrText.toStdString();
    sqlca.commit();
    EXPECT_EQ(money("SELECT charge_amount FROM charges_tb WHERE reservation_number = 5"),
              rt::Decimal(45));
    EXPECT_EQ(
        value("SELECT guest_name FROM reservations_tb WHERE reservation_number = 5").toString(),
        "Avery, Jo");
    EXPECT_EQ(detail.evaluateField(QStringLiteral("total_charges"), 1).toDecimal(),
              rt::Decimal(45));
}

TEST_F(ChargesDataObjects, ServiceTypesListInNameOrderWithTheirFees) {
    addService(QStringLiteral("Room Service"), rt::Decimal(25), rt::Decimal(5));
    addService(QStringLiteral("Laundry"), rt::Decimal(12), rt::Decimal(5));
    rt::DataStore services(QStringLiteral("d_service_type"));
    services.settransobject(sqlca);
    ASSERT_EQ(services.retrieve({}), 2);
    EXPECT_EQ(services.getitemstring(1, ServiceType::service_type), "Laundry");
    EXPECT_EQ(services.getitemnumber(2, ServiceType::service_fee), rt::Decimal(25));
}

} // namespace
