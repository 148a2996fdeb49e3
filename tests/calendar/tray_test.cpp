#include "calendar/commands.h"
#include "calendar/monthwindow.h"
#include "calendar/optionssheet.h"
#include "calendartest.h"
#include "tests/support/userinput.h"
#include "trayhost.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const char kOnTrayDisplay[] = "LODVANE_TEST_ON_TRAY_DISPLAY";

// True in the run of the test program that a tray test started on its tray display.
bool OnTrayDisplay() {
    return qEnvironmentVariableIsSet(kOnTrayDisplay) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs the current test again, in a test program of its own on a display with a tray
// host. Empty when it ran (its result is this test's); otherwise why it could not.
QString RunOnTrayDisplay() {
    TrayHost host;
    const QString display = host.start();
    if (display.isEmpty())
        return host.why();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QLatin1String(kOnTrayDisplay), QStringLiteral("1"));
    // The X tray, not a notifier service on a session bus.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))});
    const bool finished = run.waitForFinished(180000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    return {};
}

// The tray icon's own window, as the desktop shows it.
QWidget* TrayIconWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0 && w->isVisible())
            return w;
    return nullptr;
}

bool Activate(QWidget* w) {
    w->activateWindow();
    return QTest::qWaitForWindowActive(w, 60000);
}

} // namespace

// The rest of the test runs on the tray display only: elsewhere this starts that run and
// takes its result, or skips when no tray host can be started.
#define RUN_ON_TRAY_DISPLAY()                                                                      \
    if (!OnTrayDisplay()) {                                                                        \
        if (const QString why = RunOnTrayDisplay(); !why.isEmpty())                                \
            GTEST_SKIP() << why.toStdString();                                                     \
        return;                                                                                    \
    }                                                                                              \
    ASSERT_TRUE(QTest::qWaitFor([&] { return MonthWindow::TrayAvailable(); }, 60000))

// How the user puts the month window away into the tray.
struct HideCase {
    const char* name;
    int how; // 0 View, Minimize (Ctrl+Y); 1 the close box; 2 a right click on the icon
};

class TrayJourney : public CalendarTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(TrayJourney, HidesIntoTheTrayComesBackOnAClickAndFollowsTheMonth) {
    RUN_ON_TRAY_DISPLAY();
    settings->TaskTray = 1;
    settings->Confirm = 0;
    settings->Minimize = 0;
    MonthWindow w(*settings);
    bool ended = false;
    QObject::connect(&w, &MonthWindow::ended, &w, [&ended] { ended = true; });
    w.ShowAtStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    ASSERT_NE(w.trayIcon(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrayIconWidget() != nullptr; }, 60000));
    (void)QTest::qWaitFor(
        [&] { return w.trayIcon()->toolTip() == QStringLiteral("December - 2026"); }, 60000);
    EXPECT_EQ(w.trayIcon()->toolTip(), QStringLiteral("December - 2026"));

    ASSERT_TRUE(Activate(&w));
    QTest::keyClick(&w, Qt::Key_Right);
    (void)QTest::qWaitFor(
        [&] { return w.trayIcon()->toolTip() == QStringLiteral("January - 2027"); }, 60000);
    EXPECT_EQ(w.trayIcon()->toolTip(), QStringLiteral("January - 2027"));

    switch (GetParam().how) {
    case 0:
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        break;
    case 1:
        EXPECT_FALSE(w.close()) << "the close box only hides";
        break;
    default:
        QTest::mouseClick(TrayIconWidget(), Qt::RightButton);
        break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000));
    EXPECT_FALSE(ended) << "the program goes on";
    ASSERT_NE(TrayIconWidget(), nullptr);

    QTest::mouseClick(TrayIconWidget(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isVisible(); }, 60000));
    EXPECT_FALSE(w.isMinimized());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    EXPECT_EQ(settings->ShownMonth, 0) << "the month shown before";

    ASSERT_TRUE(Activate(&w));
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ended) << "File, Exit ends the program";
    EXPECT_EQ(w.trayIcon(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrayIconWidget() == nullptr; }, 60000));
}

INSTANTIATE_TEST_SUITE_P(Calendar, TrayJourney,
                         ::testing::Values(HideCase{"minimize", 0}, HideCase{"closeBox", 1},
                                           HideCase{"rightClickOnTheIcon", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Options page tells why the tray choice does nothing where there is no tray; and
// the choice comes and goes with OK where there is one.
TEST_F(CalendarTest, TheOptionsPageSaysWhenTheDesktopHasNoTray) {
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::SettingsPage);
    sheet.show();
    auto* why = sheet.findChild<QLabel*>(QStringLiteral("noTray"));
    if (MonthWindow::TrayAvailable()) {
        EXPECT_EQ(why, nullptr);
        return;
    }
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->isVisible());
    EXPECT_EQ(why->text(), "This desktop has no taskbar tray: minimizing and closing act as "
                           "with this option off.");
    EXPECT_TRUE(sheet.box(110)->isEnabled()) << "the choice is kept for another desktop";
}

class TrayOption : public CalendarTest {};

TEST_F(TrayOption, TurnedOffAndOnInTheOptionsSheetTakesTheIconAwayAndBack) {
    RUN_ON_TRAY_DISPLAY();
    settings->TaskTray = 1;
    MonthWindow w(*settings);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrayIconWidget() != nullptr; }, 60000));
    for (const bool on : {false, true}) {
        // Once the sheet is up: what the program had queued before it runs as it is asked for.
        input::when(
            [] {
                return qobject_cast<OptionsSheet*>(QApplication::activeModalWidget()) != nullptr;
            },
            [on] {
                auto* sheet = qobject_cast<OptionsSheet*>(QApplication::activeModalWidget());
                ASSERT_NE(sheet, nullptr);
                EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("noTray")), nullptr);
                QCheckBox* box = sheet->box(110);
                if (box->isChecked() == on)
                    return sheet->reject();
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                sheet->accept();
            });
        w.DispatchCommand(CmdOptions);
        EXPECT_EQ(settings->TaskTray, on ? 1 : 0);
        EXPECT_EQ(w.trayIcon() != nullptr, on);
        (void)QTest::qWaitFor([&] { return (TrayIconWidget() != nullptr) == on; }, 60000);
        EXPECT_EQ(TrayIconWidget() != nullptr, on);
    }
}
