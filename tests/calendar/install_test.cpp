#include "calendartest.h"
#include "tests/support/xdisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#ifdef LODVANE_BUILD_DIR

// Installed into a prefix: both programs in bin/ (the main program starts the calendar
// from its own folder), the pictures and help in share/lodvane, and both start from there.
TEST_F(CalendarTest, BothProgramsInstallAndStartFromThePrefix) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.start("cmake", {"--install", LODVANE_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QDir p(prefix.path());
    EXPECT_TRUE(QFileInfo(p.filePath("bin/lodvane")).isExecutable());
    EXPECT_TRUE(QFileInfo(p.filePath("bin/lodvane-calendar")).isExecutable());
    EXPECT_TRUE(QFileInfo(p.filePath("share/lodvane/pictures")).isDir());
    EXPECT_TRUE(QFileInfo(p.filePath("share/lodvane/help")).isDir());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LODVANE_HOME", dataPath(""));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LODVANE_PROGRAM_DIR");
    QProcess calendar;
    calendar.setProcessEnvironment(env);
    calendar.start(p.filePath("bin/lodvane-calendar"), {});
    ASSERT_TRUE(calendar.waitForStarted(60000));
    EXPECT_TRUE(listening(calendar)) << calendar.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(settingsFile()); }, 60000))
        << "the first run saved its settings";
    calendar.terminate();
    calendar.waitForFinished(60000);

    // Up, on a display of its own: its first logon box shows and waits for the clerk.
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    env.insert("DISPLAY", x.environment().value("DISPLAY"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess hotel;
    hotel.setProcessEnvironment(env);
    hotel.start(p.filePath("bin/lodvane"), {});
    ASSERT_TRUE(hotel.waitForStarted(60000));
    // Asked again until found: a search fails too when a window goes as it is looked at.
    const auto boxShown = [&x] {
        return x.xdotool({"search", "--onlyvisible", "--name", "FIRST LOGON"});
    };
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return hotel.state() == QProcess::NotRunning || boxShown(); }, 60000))
        << x.why().toStdString();
    EXPECT_EQ(hotel.state(), QProcess::Running) << hotel.readAllStandardError().toStdString();
    hotel.terminate();
    hotel.waitForFinished(60000);
}

#endif
