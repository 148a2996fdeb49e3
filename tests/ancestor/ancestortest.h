#pragma once

#include "ancestor/help_program.h"
#include "globals/globals.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/filedialog.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/system.h"
#include "runtime/ui/windowregistry.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

// The ancestors opened through small descendants, on a database with a few rooms.
class AncestorTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gd_resize_factor = rt::Decimal(1);
    }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LodvaneTest::TearDown();
    }
    // Rooms numbered as given, each at "Floor <n>".
    static void addRooms(std::initializer_list<int> numbers) {
        for (int n : numbers)
            ASSERT_EQ(sqlca.execute("INSERT INTO rooms_tb (room_number, location) VALUES (?, ?)",
                                    {n, QStringLiteral("Floor %1").arg(n)}),
                      0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    static long count(const QString& sql) {
        long n = -1;
        sqlca.selectInto(sql, {}, {&n});
        return n;
    }
    template <class W> static W* openWindow(const char* name) {
        return dynamic_cast<W*>(rt::open(QString::fromUtf8(name)));
    }
};

// What the desktop was asked to open while it lives (the help, here).
class DesktopSeen {
public:
    DesktopSeen() {
        previous_ = rt::setDesktopOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    ~DesktopSeen() { rt::setDesktopOpener(previous_); }
    // The help is shown when it is installed; a missing one is not reported.
    bool helpStarted() const {
        return opened ==
               (QFile::exists(f_help_file()) ? QStringList{f_help_file()} : QStringList{});
    }
    QStringList opened;

private:
    rt::DesktopOpener previous_;
};

// Answers the file-save dialog with one path and records the dialogs' titles.
class SaveDialogSeen {
public:
    explicit SaveDialogSeen(QString path) : path_(std::move(path)) {
        previous_ = rt::SetFileDialogAnswerer([this](const rt::FileDialogRequest& r, QString* p) {
            titles << r.title;
            *p = path_;
            return 1;
        });
    }
    ~SaveDialogSeen() { rt::SetFileDialogAnswerer(previous_); }
    QStringList titles;

private:
    QString path_;
    rt::FileDialogAnswerer previous_;
};
