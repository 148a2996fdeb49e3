// The calendar beside a running Lodvane on one data folder: its export, named after the
// database, a link to it or one of its journals, is refused and the database goes on.
// Lodvane's side is this test program run again as CalendarDesk.Lodvane, its own
// connection on the database, saving once before the export and once after.
#include "calendar/monthwindow.h"
#include "calendartest.h"
#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "tests/support/childlines.h"
#include "tests/support/databasefile.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Set for the child process alone. Its presence selects Lodvane's role, and its value is the path
// of the database to open.
const char* const kDesk = "LODVANE_CALENDAR_TEST_DESK_DATABASE";
// Marks the child's own lines, so that the parent can pick them out of googletest's output on the
// same stream.
const QString kSaid = QStringLiteral("desk: ");

// std::endl flushes. Output to a pipe is buffered, so without the flush the parent would wait for
// a line still held in the child.
void say(const char* line) {
    std::cout << kSaid.toStdString() << line << std::endl;
}

// The target is made by a function and not stored as a path, because the cases are listed before
// any test runs, while a link can be made only once the child has created the database.
struct TargetCase {
    const char* name;
    // Makes the export's target in the data folder and gives its path.
    QString (*make)();
};

QString theDatabase() {
    return rt::dataFile(QStringLiteral("Lodvane.db"));
}
QString itsLog() {
    return rt::dataFile(QStringLiteral("Lodvane.db-wal"));
}
// A hard link is a second name for the same file, and resolving its path does not lead back to the
// database's name. The checks are EXPECT because ASSERT cannot be used in a function that returns
// a value.
QString aHardLink() {
    const QString link = rt::dataFile(QStringLiteral("events.clx"));
    EXPECT_EQ(
        ::link(QFile::encodeName(theDatabase()).constData(), QFile::encodeName(link).constData()),
        0);
    return link;
}
QString aSymbolicLink() {
    const QString link = rt::dataFile(QStringLiteral("link.clx"));
    EXPECT_TRUE(QFile::link(theDatabase(), link));
    return link;
}

} // namespace

class CalendarBesideLodvane : public CalendarTest,
                              public ::testing::WithParamInterface<TargetCase> {
protected:
    void TearDown() override {
        // The answerer is global, so it is removed here lest a later test be answered with this
        // case's target.
        rt::SetFileDialogAnswerer(nullptr);
        CalendarTest::TearDown();
    }
};

// Lodvane's side: a save, and another when told; then it ends when told.
class CalendarDesk : public CalendarTest {};

// Each round commits before it speaks, so the parent can count on the row once it reads "ready" or
// "saved". The connection stays open until the second line arrives, which keeps the write-ahead
// log in place during the export. What the line says does not matter, and end of input also lets
// the child go on, so it does not hang if the parent goes away.
TEST_F(CalendarDesk, Lodvane) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by the cases below, as Lodvane beside the calendar";
    rt::Transaction desk;
    desk.DBMS = QStringLiteral("SQLite");
    desk.Database = qEnvironmentVariable(kDesk);
    ASSERT_EQ(desk.connect(), 0) << desk.SQLErrText.toStdString();
    ASSERT_EQ(desk.executeImmediate(QStringLiteral("CREATE TABLE desk_saves (k integer)")), 0);
    for (int k : {1, 2}) {
        ASSERT_EQ(desk.execute(QStringLiteral("INSERT INTO desk_saves (k) VALUES (?)"), {k}), 0)
            << desk.SQLErrText.toStdString();
        ASSERT_EQ(desk.commit(), 0) << desk.SQLErrText.toStdString();
        say(k == 1 ? "ready" : "saved");
        std::string line;
        std::getline(std::cin, line);
    }
    desk.disconnect();
}

TEST_P(CalendarBesideLodvane, ItsExportOntoTheDatabaseIsRefusedAndLodvaneGoesOnSaving) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    const QString database = theDatabase();
    QProcess lodvane;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDesk), database);
    lodvane.setProcessEnvironment(env);
    lodvane.setProcessChannelMode(QProcess::MergedChannels);
    // The filter limits the child to the one desk test; without it the child would run this test
    // as well and start further children.
    lodvane.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=CalendarDesk.Lodvane")});
    ASSERT_TRUE(lodvane.waitForStarted(10000));
    QStringList log;
    ASSERT_EQ(nextSaid(lodvane, kSaid, log), "ready") << log.join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(database + "-wal")) << "Lodvane keeps a write-ahead log";
    // The false matters: by default QSqlDatabase::database() opens the connection it looks up, and
    // the check would then create what it is meant to rule out.
    for (const QString& name : QSqlDatabase::connectionNames())
        ASSERT_FALSE(QSqlDatabase::database(name, false).isOpen())
            << "the calendar holds no connection of its own";

    const QString target = GetParam().make();
    // Taken while the child waits for a line, so nothing else writes to the database until the
    // comparison below. That comparison must therefore stay ahead of the "save" message.
    const QByteArray before = dbfile::digest(database);
    // Stands in for the user choosing a file: the path goes out through the pointer and 1 reports
    // a choice made.
    rt::SetFileDialogAnswerer([target](const rt::FileDialogRequest&, QString* p) {
        *p = target;
        return 1;
    });
    messages.expect("Export");
    input::Attended attended;
    MonthWindow window(*settings);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(input::waitFor([&window] { return window.isActiveWindow(); }));
    window.setFocus(); // the month window's own keys
    EXPECT_TRUE(input::key(Qt::Key_X, Qt::ControlModifier));
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join("|").toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains(
        "holds the database Lodvane is working on and cannot be written over. Nothing was "
        "written."));
    // No backup may appear either, since a refused export must stop before it sets the old file
    // aside.
    EXPECT_FALSE(QFile::exists(rt::dataFile(QStringLiteral("Backup of Lodvane.db"))));
    dbfile::expectUntouched(database, before);

    lodvane.write("save\n");
    EXPECT_EQ(nextSaid(lodvane, kSaid, log), "saved") << log.join('\n').toStdString();
    // Counted through a separate reader on the database's path. Had the file been replaced, the
    // child would still commit happily into the old one and only this count would show it.
    EXPECT_EQ(dbfile::shell(database, QStringLiteral("SELECT count(*) FROM desk_saves")), "2")
        << "a save of Lodvane's went into a file that is gone";
    lodvane.write("end\n");
    // The child must have closed its connection before the integrity check reads the file at rest.
    EXPECT_TRUE(lodvane.waitForFinished(30000));
    EXPECT_EQ(dbfile::shell(database, QStringLiteral("PRAGMA integrity_check")), "ok");
}

INSTANTIATE_TEST_SUITE_P(Calendar, CalendarBesideLodvane,
                         ::testing::Values(TargetCase{"theDatabase", theDatabase},
                                           TargetCase{"itsLog", itsLog},
                                           TargetCase{"aHardLink", aHardLink},
                                           TargetCase{"aSymbolicLink", aSymbolicLink}),
                         [](const auto& info) { return std::string(info.param.name); });
