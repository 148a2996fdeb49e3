#pragma once

#include "calendar/calendarprogram.h"
#include "calendar/calendarsettings.h"
#include "tests/support/harness.h"

#include <QFile>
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

    std::unique_ptr<CalendarSettings> settings;
};
