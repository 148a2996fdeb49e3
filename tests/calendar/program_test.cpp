#include "calendar/singleinstance.h"
#include "calendartest.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>

#ifdef LODVANE_CALENDAR_PROGRAM

// Two real starts of the built program on one data folder: the second asks the first to
// show itself and ends with 0; the first goes on.
TEST_F(CalendarTest, ASecondStartShowsTheFirstAndEnds) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LODVANE_HOME", dataPath(""));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    writeFile(settingsFile(), "[Options]\nMinimize=0\nConfirm=0\n");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(LODVANE_CALENDAR_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // The first start is listening once a client can reach it.
    ASSERT_TRUE(listening(first));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(LODVANE_CALENDAR_PROGRAM, {"/setup"});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(5000);
}

#endif

TEST_F(CalendarTest, ALaterStartAsksTheRunningOneToShowItself) {
    SingleInstance one(settingsFile());
    ASSERT_TRUE(one.claim());
    QSignalSpy shown(&one, &SingleInstance::showRequested);
    SingleInstance two(settingsFile());
    EXPECT_FALSE(two.claim());
    EXPECT_TRUE(shown.count() == 1 || shown.wait(60000));
}

TEST_F(CalendarTest, ASocketLeftBehindIsTakenOver) {
    const QString leftover =
        QDir(QDir::tempPath()).filePath(SingleInstance::serverName(settingsFile()));
    writeFile(leftover, "");
    SingleInstance one(settingsFile());
    EXPECT_TRUE(one.claim());
    QFile::remove(leftover);
}
