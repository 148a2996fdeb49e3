#pragma once

// The owner's hotel that the reading desk tests put before a reader's desk, and the fixture
// that starts that desk (ReadingDeskAtWork.Child) on it.
#include "reading_desks.h"
#include "security/f_password.h"
#include "tests/support/databasefile.h"

#include <QString>

inline const QString kSaid = QStringLiteral("desk: ");

// The windows the reader's desk's "every" does not open by their class names.
inline bool everyLeavesOut(const QString& name) {
    return name == QLatin1String("w_logon") || name == QLatin1String("w_main") ||
           name.startsWith(QLatin1String("w_search_")) || name == QLatin1String("w_suppliers2");
}

// The owner's reservation, number 7, in December 2026, not committed.
inline void ownersReservation() {
    ASSERT_EQ(sqlca.execute(QStringLiteral(
                  "INSERT INTO reservations_tb (reservation_number, reservation_date, guest_name, "
                  "room_number, arrival_date, departure_date, room_rent, tax_amount, "
                  "guest_payments, guest_charges, balance_due) VALUES (7, '2026-12-01', "
                  "'Émond, Luc', 101, '2026-12-14', '2026-12-16', 200, 20, 0, 0, 220)")),
              0)
        << sqlca.SQLErrText.toStdString();
}

// The owner's hotel: its company row, a clerk of the highest access, and a reservation with a
// charge and a payment whose stored totals are not yet worked out, as a desk of an earlier
// version left them, so that any recalculation would change the file.
inline void ownersHotel() {
    ASSERT_TRUE(sqlca.isConnected());
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO company_tb (company_name, currency_sign, "
                                           "checkin_time, checkout_time, welcome_flag, "
                                           "include_tax, stat_hdr_lines, version) VALUES ('Inn', "
                                           "'$', '14:00:00', '11:00:00', 'OFF', 'Yes', 0, "
                                           "'3.5')")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO user_tb (user_name, user_id, password, "
                                           "access_code) VALUES ('Clerk', 'clerk', ?, 1)"),
                            {f_hash_password(QStringLiteral("pw"))}),
              0);
    ASSERT_NO_FATAL_FAILURE(ownersReservation());
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, "
                                           "charge_amount, charge_tax_amount) VALUES (7, 1, 15, "
                                           "1.5)")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO payments_tb (reservation_number, "
                                           "payment_no, payment_amount) VALUES (7, 1, 50)")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.SQLErrText.toStdString();
}

class OwnersHotel : public ReadingDesks {
protected:
    // The reader's desk started on the owner's file, at its logon window.
    void startReader(ChildTest& desk, const QString& database) {
        ASSERT_TRUE(startDesk(desk, QStringLiteral("ReadingDeskAtWork.Child"), reader,
                              deskFolder(reader, QStringLiteral("reader"), database)));
        ASSERT_EQ(desk.next().toStdString(), "logon: Lodvane Log On (read-only) | boxes []")
            << desk.log().toStdString();
    }
    // The owner's hotel as a file of the owner's (644), and the reader's desk on it logged on
    // at the frame; the file's digest in `before`.
    QString readerAtTheFrame(ChildTest& desk, QByteArray* before) {
        connectDatabase();
        EXPECT_NO_FATAL_FAILURE(ownersHotel());
        const QString database = ownersDatabase(0644);
        *before = dbfile::digest(database);
        EXPECT_NO_FATAL_FAILURE(startReader(desk, database));
        EXPECT_NO_FATAL_FAILURE(logOnReader(desk));
        return database;
    }
    void logOnReader(ChildTest& desk) {
        desk.tell("logon clerk pw");
        ASSERT_EQ(desk.next().toStdString(),
                  "frame: Lodvane  -  Main Window (read-only) | boxes []")
            << desk.log().toStdString();
    }
};
