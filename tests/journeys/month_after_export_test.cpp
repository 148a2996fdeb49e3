// A report's month field after an Export the clerk cancels: Alt+E and Escape typed while the
// program has no turn (its process stopped, as on a machine too busy to give it one) and read
// only afterwards, on a real X display whose every core other work keeps busy, with and
// without a window manager. When the report has the keyboard back, its month field has its
// text selected as it had before the Export, and a month typed next replaces it. The program
// runs on the display in a process of its own, on a new data folder: this test program, run
// as MonthAfterExportDesk.Child, which says what the field holds once every key is read.
#include "runtime/ui/typeahead.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/one_click.h"
#include "tests/support/busycores.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QThread>

namespace {

const char* const kDesk = "LODVANE_MONTH_AFTER_EXPORT_DESK";
const char* const kWindow = "LODVANE_MONTH_AFTER_EXPORT_WINDOW";
const QString kSaid = QStringLiteral("desk: ");
// The keys typed, and how many the X server gives the program for each (Alt is one).
const char* const kExportCancelled = "alt+e Escape";
constexpr int kExportCancelledKeys = 3;
const char* const kMonth = "1 1 slash 2 0 2 6";
constexpr int kMonthKeys = 7;

struct ExportCase {
    const char* name;
    const char* route; // the hub ("-": the frame), its button, the report's class
    bool windowManager;
};

void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

using one_click::words;

class MonthAfterExport : public ShellTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(MonthAfterExport, TheMonthFieldIsSelectedAgainAndTakesTheMonthTyped) {
    const ExportCase& c = GetParam();
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (c.windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    ChildTest desk(kSaid);
    QProcessEnvironment env = x.childEnvironment(kDesk);
    env.insert(QString::fromLatin1(kWindow), QString::fromLatin1(c.route));
    ASSERT_TRUE(desk.start(QStringLiteral("MonthAfterExportDesk.Child"), env));
    // The field's whole text is selected as the report opens: "selected|text".
    const QStringList ready =
        desk.nextStarting(QStringLiteral("ready: "), 120000).mid(7).split(QLatin1Char('|'));
    ASSERT_EQ(ready.size(), 2) << desk.log().toStdString();
    ASSERT_FALSE(ready[1].isEmpty()) << desk.log().toStdString();
    ASSERT_EQ(ready[0].toStdString(), ready[1].toStdString()) << desk.log().toStdString();
    const QString before = ready[1];
    const BusyCores busy;
    // Export's key and Escape for its file dialog, typed before the program reads any of them.
    desk.hold();
    ASSERT_TRUE(x.xdotool(words(QStringLiteral("key --delay 40 ") + kExportCancelled)))
        << x.why().toStdString();
    desk.resume();
    EXPECT_EQ(desk.nextStarting(QStringLiteral("back: "), 120000).toStdString(),
              QStringLiteral("back: %1 keys, selected %2")
                  .arg(kExportCancelledKeys)
                  .arg(before)
                  .toStdString())
        << desk.log().toStdString();
    // The month typed at what the screen shows.
    ASSERT_TRUE(x.xdotool(words(QStringLiteral("key --delay 40 ") + kMonth)))
        << x.why().toStdString();
    EXPECT_EQ(desk.nextStarting(QStringLiteral("typed: "), 120000).toStdString(),
              QStringLiteral("typed: %1 keys, 11/2026")
                  .arg(kExportCancelledKeys + kMonthKeys)
                  .toStdString())
        << desk.log().toStdString();
    desk.tell("quit");
}

INSTANTIATE_TEST_SUITE_P(
    Display, MonthAfterExport,
    testing::Values(
        ExportCase{"Income", "w_financials pb_income_report w_income", false},
        ExportCase{"IncomeManaged", "w_financials pb_income_report w_income", true},
        ExportCase{"Taxes", "w_financials pb_taxes w_taxes", false},
        ExportCase{"TaxesManaged", "w_financials pb_taxes w_taxes", true},
        ExportCase{"Commissions", "w_financials pb_commissions w_commissions", false},
        ExportCase{"CommissionsManaged", "w_financials pb_commissions w_commissions", true},
        ExportCase{"Bookings", "- pb_bookings w_bookings", false},
        ExportCase{"BookingsManaged", "- pb_bookings w_bookings", true},
        ExportCase{"Checkouts", "- pb_checkouts w_checkout", false},
        ExportCase{"CheckoutsManaged", "- pb_checkouts w_checkout", true},
        ExportCase{"GuestList", "w_guest_reports pb_guest_list w_guest_list", false},
        ExportCase{"GuestListManaged", "w_guest_reports pb_guest_list w_guest_list", true},
        ExportCase{"BookingSource", "w_guest_reports pb_booking_source w_booking_source", false},
        ExportCase{"BookingSourceManaged", "w_guest_reports pb_booking_source w_booking_source",
                   true},
        ExportCase{"InventoryUsed", "w_inventory pb_used_report w_inventory_used_report", false},
        ExportCase{"InventoryUsedManaged", "w_inventory pb_used_report w_inventory_used_report",
                   true}),
    [](const testing::TestParamInfo<ExportCase>& i) { return std::string(i.param.name); });

class MonthAfterExportDesk : public Journey {};

// The program as MonthAfterExport starts it: logged on, the report opened from its hub by a
// click, the whole year shown and its month field given the keyboard. Once the keys typed are
// read and the program is at rest, it says how many keys it read and what the month field
// has selected, then what it holds.
TEST_F(MonthAfterExportDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by MonthAfterExport in a process of its own, on an X display";
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    ShownBoxes boxes;
    const QStringList route = words(qEnvironmentVariable(kWindow));
    ASSERT_EQ(route.size(), 3);
    clearGreeting();
    // The report's hub: Financials from the frame's button; Guest Reports, which the
    // reservation window's command opens, opened as that command does.
    rt::Window* from = frame();
    if (route[0] == QLatin1String("w_financials")) {
        ASSERT_TRUE(click(frame(), "pb_financials"));
        from = window(route[0]);
    } else if (route[0] != QLatin1String("-")) {
        from = rt::open(route[0]);
    }
    ASSERT_NE(from, nullptr);
    ASSERT_TRUE(input::waitFor([from] { return from->isActiveWindow(); }));
    ASSERT_TRUE(click(from, route[1]));
    const QPointer<rt::Window> report = window(route[2]);
    ASSERT_NE(report, nullptr);
    auto* field = widget<QLineEdit>(report, "em_date");
    ASSERT_NE(field, nullptr);
    const KeysRead keysRead;
    bool ready = false;
    int level = 0, rest = 0;
    ChildSays desk(kSaid, [&] {
        QStringList now;
        if (!report)
            return QStringList{QStringLiteral("closed")};
        if (!ready) {
            if (!report->isActiveWindow() || !field->hasFocus() || field->text().isEmpty())
                return now;
            ready = true;
            level = QThread::currentThread()->loopLevel();
            now << QStringLiteral("ready: %1|%2").arg(field->selectedText(), field->text());
            return now;
        }
        // At rest: no box up, no key waiting, no handler running, the report with the
        // keyboard; twice in a row, so that what a handler left to do at once is done.
        const bool still = !QApplication::activeModalWidget() && !rt::TypeAhead::keysWait() &&
                           report->isActiveWindow() &&
                           QThread::currentThread()->loopLevel() == level;
        rest = still ? rest + 1 : 0;
        if (rest < 2)
            return now;
        if (keysRead.count() == kExportCancelledKeys)
            now << QStringLiteral("back: %1 keys, selected ").arg(keysRead.count()) +
                       field->selectedText();
        else if (keysRead.count() >= kExportCancelledKeys + kMonthKeys)
            now << QStringLiteral("typed: %1 keys, ").arg(keysRead.count()) + field->text();
        return now;
    });
    desk.run();
}

} // namespace
