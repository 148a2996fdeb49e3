#pragma once

#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/datafolder.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_builtin_logon.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <map>
#include <vector>

// Stands in for a window that another part of the program builds: it names itself in
// gs_current_window and, as the housekeeping list does when opened from the hub, disables
// the hub while open.
class StandinWindow : public rt::Window {
public:
    explicit StandinWindow(QString name, bool housekeeping = false)
        : name_(std::move(name)), housekeeping_(housekeeping) {}
    void open() override {
        gs_current_window = name_;
        if (housekeeping_ && gb_guest_reports_call)
            if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_guest_reports")))
                hub->setEnabled(false);
    }
    int close() override {
        // The flag is cleared here so that the next opening does not count as a call from the hub.
        // Without the flag, closing leaves gs_current_window as it is.
        if (housekeeping_ && gb_guest_reports_call) {
            gb_guest_reports_call = false;
            if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_guest_reports")))
                hub->setEnabled(true);
            gs_current_window = QStringLiteral("w_guest_reports");
        }
        return 0;
    }

private:
    QString name_;
    bool housekeeping_;
};

// The guest reports on a fresh database at the layouts' own screen size, logged on with
// the built-in logon, with stand-ins for the reservation window, the housekeeping list
// and the income windows.
class GuestReportsTest : public LodvaneTest {
protected:
    static constexpr const char* kStandins[] = {"w_reservations", "w_housekeeping", "w_income",
                                                "w_income_statements", "w_taxes"};
    void SetUp() override {
        LodvaneTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gd_resize_factor = rt::Decimal(1);
        gi_pixel_screenwidth = 800;
        gi_pixel_screenheight = 600;
        gs_user_id = f_builtin_logon_id();
        gs_password.clear();
        for (const char* name : kStandins) {
            const QString n = QString::fromLatin1(name);
            // The registered factory is saved before add() replaces it; it may be empty, which
            // TearDown checks for.
            real_[n] = rt::WindowRegistry::factory(n);
            rt::WindowRegistry::add(
                n, [n] { return new StandinWindow(n, n == QLatin1String("w_housekeeping")); });
        }
    }
    // The hook goes before closeAll because it may refer to locals of a test that has ended. The
    // flush then runs the deferred deletes while the base fixture is still up, and only after that
    // do the factories return.
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::setResponseHook(nullptr);
        rt::WindowRegistry::closeAll();
        flush();
        for (const auto& [name, factory] : real_)
            if (factory)
                rt::WindowRegistry::add(name, factory);
        LodvaneTest::TearDown();
    }
    // Deferred deletes are sent explicitly because processEvents alone does not run them here.
    // Three rounds are made since handling one event can post others.
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A refused access check: a user without a user_tb row.
    static void logOnWithoutAccess() {
        gs_user_id = QStringLiteral("clerk");
        gs_password = QStringLiteral("not a stored hash");
    }
    struct Stay {
        long number;
        QString guest;
        QDate made, arrival, departure;
        QString source = QStringLiteral("Internet");
        QString agent = QString();
        QString season = QStringLiteral("Winter");
        QString city = QStringLiteral("Leeds");
    };
    static void addStay(const Stay& s) {
        // Turns "Smith, Ann" into "Ann Smith". A name without a comma, such as "Smith", comes out
        // with a leading space. In housekeeping_tb the two columns are the other way round: there
        // the inverted name is the one with the surname first.
        const QString inverted = s.guest.section(QLatin1String(", "), 1) + QLatin1Char(' ') +
                                 s.guest.section(QLatin1String(", "), 0, 0);
        ASSERT_EQ(
            sqlca.execute("INSERT INTO reservations_tb (reservation_number, guest_name, "
                          "inverted_guest_name, reservation_date, arrival_date, departure_date, "
                          "booking_source, agent_name, season, city, phone_number, email_address, "
                          "room_number) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {s.number, s.guest, inverted, s.made, s.arrival, s.departure, s.source,
                           s.agent.isEmpty() ? rt::Value() : rt::Value(s.agent), s.season, s.city,
                           QStringLiteral("555-0101"), QStringLiteral("guest@example.com"), 101}),
            0)
            << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // A failed ASSERT ends only this helper; the calling test is marked failed but runs on.
    static void exec(const QString& sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(sql, args), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // Needs the pdftotext program on the path; if it cannot be started the result is an empty
    // string. The "-" sends the text to standard output, and -layout keeps the columns side by
    // side, padded with spaces.
    static QString pdfText(const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), rt::dataFile(file), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Runs the key handler with `keys` held down.
    static void press(rt::Window* w, const std::vector<int>& keys) {
        // All keys are held before the handler runs, but it is called once, with the first key, so
        // `keys` must not be empty.
        for (int k : keys)
            rt::KeyTracker::install()->press(k);
        w->key(keys.front(), 0);
        rt::KeyTracker::install()->releaseAll();
    }
    std::map<QString, rt::WindowFactory> real_;
};
