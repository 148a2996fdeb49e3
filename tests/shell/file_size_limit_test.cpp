// A write past the largest file the system allows (`ulimit -f`): the program's start keeps
// the system's signal from ending it, and the print and the export say why in the system's
// words. The program runs in a process of its own, this test program run as
// FileSizeLimitDesk.Child on the parent's database, which lowers its own limit once started
// and says the boxes it showed.
#include "functions/save_delete_export.h"
#include "reports/occupancy/w_housekeeping.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/filedialog.h"
#include "shell_fixture.h"
#include "tests/support/childlines.h"
#include "tests/support/filesizelimit.h"

#include <QTest>
#include <iostream>

namespace {

const char* const kDatabase = "LODVANE_FILE_SIZE_DESK_DATABASE";
const char* const kDbParm = "LODVANE_FILE_SIZE_DESK_DBPARM";
const QString kSaid = QStringLiteral("desk: ");
// Less than the printed list and the export each take, far less than a file's buffer.
constexpr rlim_t kLimit = 4096;

class PastTheLargestFile : public ShellTest {};

} // namespace

// The rooms to clean fill several pages: the list's print and its export are each larger
// than the file's buffer, and their writes fail as they are written.
TEST_F(PastTheLargestFile, APrintAndAnExportSayFileTooLargeAndTheProgramGoesOn) {
    connectDatabase();
    for (qint64 room = 1; room <= 400; ++room)
        ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO housekeeping_tb (room_number, "
                                               "location, departure_date, check_out_time, "
                                               "inverted_guest_name, guest_name, "
                                               "reservation_number, room_status) VALUES (?, "
                                               "'Garden Wing', ?, ?, 'Guest, Ann', 'Ann Guest', "
                                               "?, 'To be cleaned')"),
                                {room, QDate(2026, 12, 14), QTime(11, 0), room}),
                  0)
            << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);

    ChildTest desk(kSaid);
    ASSERT_TRUE(desk.start(QStringLiteral("FileSizeLimitDesk.Child"),
                           childOnThisDatabase(kDatabase, kDbParm)));
    const QString printed = desk.next();
    const QString exported = desk.next();
    EXPECT_TRUE(printed.startsWith("PRINT: Print Failed The file ")) << desk.log().toStdString();
    EXPECT_TRUE(printed.endsWith(".pdf could not be written: File too large."))
        << desk.log().toStdString();
    EXPECT_TRUE(exported.startsWith("EXPORT: Export Failed: the file could not be written."))
        << desk.log().toStdString();
    EXPECT_TRUE(exported.endsWith("rooms.csv could not be written: File too large."))
        << desk.log().toStdString();
    // Still running after both: the system's signal did not end it.
    EXPECT_EQ(desk.next(), "still running") << desk.log().toStdString();
}

class FileSizeLimitDesk : public ShellTest {};

// The program started on the parent's database and logged on; then, with its largest file
// lowered, the housekeeping list printed to its PDF file and exported.
TEST_F(FileSizeLimitDesk, Child) {
    const QString database = qEnvironmentVariable(kDatabase);
    const QString dbparm = qEnvironmentVariable(kDbParm);
    if (database.isEmpty() && dbparm.isEmpty())
        GTEST_SKIP() << "run by PastTheLargestFile in a process of its own";
    if (testdb::onPostgres())
        setIni("Database", "DbParm", dbparm);
    else
        setIni("Database", "DataBase", database);
    startToFrame();
    const QString csv = dataPath(QStringLiteral("rooms.csv"));
    rt::SetFileDialogAnswerer([csv](const rt::FileDialogRequest&, QString* out) {
        *out = csv;
        return 1;
    });
    messages.allow(QString());

    ASSERT_TRUE(LowerFileSizeLimit(kLimit));

    auto* w = dynamic_cast<w_housekeeping*>(rt::open(QStringLiteral("w_housekeeping")));
    ASSERT_NE(w, nullptr);
    w->show();
    QTest::keyClick(w->dw_datawindow(), Qt::Key_P);
    rt::Window* print = rt::WindowRegistry::instance(QStringLiteral("w_print"));
    ASSERT_NE(print, nullptr);
    print->triggerevent(QStringLiteral("cb_print"), rt::Event::Clicked);
    f_export(*w->dw_datawindow());
    rt::SetFileDialogAnswerer(nullptr);
    for (const QString& box : messages.log())
        std::cout << kSaid.toStdString() << box.simplified().toStdString() << std::endl;
    std::cout << kSaid.toStdString() << "still running" << std::endl;
}
