#include "calendartest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#ifdef LODVANE_BUILD_DIR

namespace {
bool keepsRunning(QProcess& p, int ms) {
    p.waitForFinished(ms);
    return p.state() == QProcess::Running;
}
} // namespace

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
    ASSERT_TRUE(calendar.waitForStarted(5000));
    for (int i = 0; i < 100 && !QFileInfo::exists(settingsFile()); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFileInfo::exists(settingsFile())) << "the first run saved its settings";
    EXPECT_TRUE(keepsRunning(calendar, 500));
    calendar.terminate();
    calendar.waitForFinished(5000);

    QProcess hotel;
    hotel.setProcessEnvironment(env);
    hotel.start(p.filePath("bin/lodvane"), {});
    ASSERT_TRUE(hotel.waitForStarted(5000));
    EXPECT_TRUE(keepsRunning(hotel, 1500)) << hotel.readAllStandardError().toStdString();
    hotel.terminate();
    hotel.waitForFinished(5000);
}

#endif
