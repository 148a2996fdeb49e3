#include "tests/journeys/journey.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>

namespace {

class IncomeJourney : public Journey {
protected:
    qint64 departedIn(const QDate& month) {
        return value("SELECT count(*) FROM reservations_tb WHERE departure_date >= ? AND "
                     "departure_date < ?",
                     {month, month.addMonths(1)})
            .toLong();
    }
};

// A clerk who knows the keys opens the income report from the frame with F and I and types
// the month and Enter at once, before either window shows: every key reaches the report,
// which shows that month.
TEST_F(IncomeJourney, AMonthTypedAheadOfTheOpeningReportIsTheOneShown) {
    startAndLogOn();
    messages.clear();
    clearGreeting();
    ASSERT_TRUE(input::typeAhead("FI11/2026\n"));
    rt::Window* income = window("w_income");
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(widget<QLineEdit>(income, "em_date")->text(), "11/2026");
    const qint64 departed = departedIn(QDate(2026, 11, 1));
    ASSERT_GT(departed, 0);
    EXPECT_EQ(datawindow(income, "dw_datawindow")->rowcount(), departed);
    EXPECT_EQ(messages.pending(), 0);
}

struct LogonKeys {
    const char* name;
    bool frameUnderPointer;
};

class IncomeTypedAtLogon : public IncomeJourney, public testing::WithParamInterface<LogonKeys> {};

// The manager types the password, Enter, and at once F, I, the month and Enter, before the
// frame shows: every key reaches the report, which shows that month. The window system
// queues the keys for the logon; with no window manager, those typed once the logon has
// closed go to the frame under the mouse pointer, which is handed the keyboard only later.
TEST_P(IncomeTypedAtLogon, AMonthTypedAheadOfTheFrameIsTheOneShown) {
    messages.allow(QStringLiteral("FIRST LOGON"));
    start();
    rt::Window* logon = window("w_logon");
    ASSERT_NE(logon, nullptr);
    typeInto(logon, "sle_user_id", "vxk");
    typeInto(logon, "sle_password", "kfw");
    const QPointer<rt::Window> keyboard(logon);
    const bool pointer = GetParam().frameUnderPointer;
    ASSERT_TRUE(input::typeAhead("\nFI11/2026\n", [keyboard, pointer]() -> QWidget* {
        if (pointer && (!keyboard || !keyboard->isVisible()))
            return frame();
        return keyboard;
    }));
    ASSERT_TRUE(input::waitFor([] {
        rt::Window* income = window("w_income");
        return income && income->isActiveWindow();
    }));
    input::settle();
    rt::Window* income = window("w_income");
    EXPECT_EQ(window("w_inventory"), nullptr);
    EXPECT_EQ(widget<QLineEdit>(income, "em_date")->text(), "11/2026");
    const qint64 departed = departedIn(QDate(2026, 11, 1));
    ASSERT_GT(departed, 0);
    EXPECT_EQ(datawindow(income, "dw_datawindow")->rowcount(), departed);
}

INSTANTIATE_TEST_SUITE_P(Keys, IncomeTypedAtLogon,
                         testing::Values(LogonKeys{"QueuedForTheLogon", false},
                                         LogonKeys{"ReachingTheFrameUnderThePointer", true}),
                         [](const testing::TestParamInfo<LogonKeys>& i) {
                             return std::string(i.param.name);
                         });

// The income of a month of the generated year, shown for the month typed and exported
// through the file dialog as comma-separated text.
TEST_F(IncomeJourney, AMonthsIncomeShownAndExported) {
    startAndLogOn();
    messages.clear();
    clearGreeting();
    ASSERT_TRUE(click(frame(), "pb_financials"));
    rt::Window* hub = window("w_financials");
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(click(hub, "pb_income_report"));
    rt::Window* income = window("w_income");
    ASSERT_NE(income, nullptr);
    typeInto(income, "em_date", "11/2026");
    ASSERT_TRUE(click(income, "cb_display"));
    rt::DataWindow* report = datawindow(income, "dw_datawindow");
    const qint64 departed = departedIn(QDate(2026, 11, 1));
    ASSERT_GT(departed, 0);
    EXPECT_EQ(report->rowcount(), departed);

    const QString file = dataPath("income-november.txt");
    input::whenDialog("Select File", [&file](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(input::click(name));
        input::type(file);
        input::key(Qt::Key_Return);
    });
    messages.expect("TEXT EXPORT", 2); // comma-separated
    ASSERT_TRUE(click(income, "pb_export"));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList lines = QString::fromUtf8(exported.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), departed + 1) << "a heading line, then one line a reservation";
    const QStringList heading = lines[0].split(',');
    const int number = int(heading.indexOf("Reservation")),
              rent = int(heading.indexOf("Room Rent")),
              charges = int(heading.indexOf("Guest Charges")),
              commissions = int(heading.indexOf("Commissions")),
              total = int(heading.indexOf("Income"));
    ASSERT_TRUE(number >= 0 && rent >= 0 && charges >= 0 && commissions >= 0 && total >= 0)
        << lines[0].toStdString();
    for (const QString& line : lines.mid(1)) {
        const QStringList f = line.split(',');
        const qint64 n = f[number].toLongLong();
        EXPECT_EQ(rt::Decimal::fromString(f[rent]),
                  value("SELECT room_rent FROM reservations_tb WHERE reservation_number = ?", {n})
                      .toDecimal())
            << line.toStdString();
        EXPECT_EQ(rt::Decimal::fromString(f[total]), rt::Decimal::fromString(f[rent]) +
                                                         rt::Decimal::fromString(f[charges]) -
                                                         rt::Decimal::fromString(f[commissions]))
            << line.toStdString();
    }
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
