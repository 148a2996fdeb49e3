#pragma once

#include "calendar/calendarprogram.h"
#include "calendar/calendarsettings.h"
#include "calendar/singleinstance.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <memory>

// Each calendar test on a fresh data folder with no settings file yet, the clock at
// 2026-12-14 10:00 and sounds off.
class CalendarTest : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void SetUp() override {
        LodvaneTest::SetUp();
        InitApplicationPaths(dataPath(QStringLiteral("lodvane-calendar")));
        gCalendar.ScreenRect = QRect(0, 0, 1024, 768);
        gCalendar.DialogSounds = false;
        settings = std::make_unique<CalendarSettings>();
    }
    QByteArray readFile(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString settingsFile() const { return gCalendar.settingsFile; }
    // Whether the calendar `program` started on the settings file comes to listen for a
    // second start, as it does once it is up, before it ends.
    bool listening(const QProcess& program) const {
        const auto reached = [this] {
            QLocalSocket s;
            s.connectToServer(SingleInstance::serverName(settingsFile()));
            return s.waitForConnected(100);
        };
        return QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning || reached(); },
                               60000) &&
               program.state() == QProcess::Running;
    }

    std::unique_ptr<CalendarSettings> settings;
};
