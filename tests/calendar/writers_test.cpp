// Every file Lodvane and the calendar write, with a link of its name made to the database,
// is refused: the operator is told, the database is byte for byte what it was, and
// Lodvane's connection keeps its locks. Lodvane's writers run beside its connection, the
// calendar's with none, the database protected as the calendar's start protects it.
#include "calendar/eventsfile.h"
#include "calendar/monthprinter.h"
#include "calendar/settingsstore.h"
#include "calendar/util/shortcuts.h"
#include "functions/shell_desktop.h"
#include "globals/globals.h"
#include "runtime/datafolder.h"
#include "runtime/dw/tableexport.h"
#include "runtime/dwui/reportprinter.h"
#include "runtime/filedialog.h"
#include "runtime/profile.h"
#include "runtime/ui/printersettings.h"
#include "shelltest.h"
#include "tests/support/databasefile.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <algorithm>

namespace {

enum class Program { Lodvane, Calendar };

struct WriterCase {
    const char* name;
    Program program;
    // The file the writer writes; a link of that name is made to the database, or to a
    // journal of it not there yet for a writer that leaves a file there alone.
    QString (*target)(const QString& home);
    // Writes it, as the operator's step does.
    void (*write)(const QString& target);
    const char* journal = "";
};

QString data(const char* name) {
    return rt::dataFile(QString::fromLatin1(name));
}

void registryValue(const QString&) {
    rt::RegistrySet(QStringLiteral("Lodvane"), QStringLiteral("Last"), QStringLiteral("1"));
}

void tableExport(const QString& target) {
    rt::TableExport table;
    table.names << QStringLiteral("k");
    table.headings << QStringLiteral("K");
    table.types.push_back(rt::ColumnType::number());
    table.rows.push_back({rt::Value(1)});
    table.csv(target, true);
}

void pdfFile(const QString& target) {
    rt::ReportPrinter::printToPdf(rt::ReportInput{}, target, 100, QStringLiteral("Stays"));
}

void printerFile(const QString& target) {
    const rt::ReportLayout layout;
    rt::ReportInput input;
    input.layout = &layout;
    QPrinter printer;
    printer.setOutputFileName(target);
    rt::ReportPrinter::print(input, printer, 100, false, QStringLiteral("Stays"));
}

void notes(const QString&) {
    shell_open_notes();
}

void shortcut(const QString&) {
    gCalendar.programPath = QStringLiteral("/opt/Lodvane/bin/lodvane-calendar");
    CreateShortcut(nullptr, StartupItem);
}

void eventsExport(const QString& target) {
    rt::SetFileDialogAnswerer([target](const rt::FileDialogRequest&, QString* p) {
        *p = target;
        return 1;
    });
    CalendarSettings s;
    ExportEvents(nullptr, s);
    rt::SetFileDialogAnswerer(nullptr);
}

// An export over an events file there already keeps a copy of it first.
void eventsBackup(const QString&) {
    QFile old(data("events.clx"));
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    eventsExport(data("events.clx"));
}

void calendarSettings(const QString&) {
    SaveSettings(CalendarSettings());
}

void monthPrint(const QString& target) {
    rt::PrinterSettings::setPrintDialogAnswerer([target](rt::PrintDialogRequest& r) {
        r.printerName.clear();
        r.pdfFile = target;
        return true;
    });
    PrintMonth(nullptr, CalendarSettings());
    rt::PrinterSettings::setPrintDialogAnswerer(nullptr);
}

} // namespace

class EveryWriter : public ShellTest, public ::testing::WithParamInterface<WriterCase> {
protected:
    bool connectOnSetUp() const override { return true; }
};

TEST_P(EveryWriter, RefusesALinkToTheDatabase) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    const WriterCase& c = GetParam();
    const QString database = data("Lodvane.db");
    if (c.program == Program::Calendar)
        sqlca.disconnect(); // the calendar holds no connection
    const QString target = c.target(homePath(QString()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    ASSERT_TRUE(QFile::link(database + QLatin1String(c.journal), target));
    const QByteArray before = dbfile::digest(database);
    const int locks = dbfile::connectionLocks(database);

    messages.allow(QString()); // "already exists" is answered Yes
    c.write(target);
    const auto refused = std::count_if(
        messages.shown().begin(), messages.shown().end(), [](const rt::MessageRequest& box) {
            return box.text.contains("the database Lodvane is working on and cannot be "
                                     "written over. Nothing was written.");
        });
    EXPECT_EQ(refused, 1) << messages.log().join("|").toStdString();
    EXPECT_EQ(dbfile::connectionLocks(database), locks) << "a descriptor of it was closed";
    dbfile::expectUntouched(database, before);
    if (c.program == Program::Lodvane)
        dbfile::expectSqlcaSaves(database);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, EveryWriter,
    ::testing::Values(
        WriterCase{"registry", Program::Lodvane,
                   [](const QString&) { return data("registry.ini"); }, registryValue},
        WriterCase{"tableExport", Program::Lodvane,
                   [](const QString&) { return data("stays.csv"); }, tableExport},
        WriterCase{"pdfFile", Program::Lodvane, [](const QString&) { return data("stays.pdf"); },
                   pdfFile},
        WriterCase{"printerFile", Program::Lodvane,
                   [](const QString&) { return data("printer.pdf"); }, printerFile},
        WriterCase{"notes", Program::Lodvane, [](const QString&) { return data("Notes.txt"); },
                   notes, "-journal"},
        WriterCase{"calendarIcon", Program::Calendar,
                   [](const QString&) { return data("Kalvenor.png"); }, shortcut},
        WriterCase{"desktopEntry", Program::Calendar,
                   [](const QString& home) {
                       return home + QStringLiteral("/.config/autostart/Kalvenor.desktop");
                   },
                   shortcut},
        WriterCase{"eventsExport", Program::Calendar,
                   [](const QString&) { return data("events.clx"); }, eventsExport},
        WriterCase{"eventsBackup", Program::Calendar,
                   [](const QString&) { return data("Backup of events.clx"); }, eventsBackup},
        WriterCase{"calendarSettings", Program::Calendar,
                   [](const QString&) { return data("lodvane-calendar.ini"); }, calendarSettings},
        WriterCase{"monthPrint", Program::Calendar,
                   [](const QString&) { return data("month.pdf"); }, monthPrint}),
    [](const auto& info) { return std::string(info.param.name); });
