// A spreadsheet export over a workbook exported before, when what the workbook is made with
// cannot be written whole: past the largest file allowed (`ulimit -f`), or with the temporary
// folder full or read-only. The export is refused with the system's reason and the earlier
// workbook is left byte for byte as it was. The export runs in a process of its own, this
// test program run as WholeWorkbookDesk.Child, which lowers its own limit or is given a
// small file system of its own as its temporary folder (in a mount namespace of its own, so
// that nothing else sees it).
#include "datawindow_test.h"
#include "functions/save_delete_export.h"
#include "runtime/filedialog.h"
#include "tests/support/childlines.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/workbookcells.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <iostream>
#include <optional>

namespace {

const char* const kWorkbook = "LODVANE_WHOLE_WORKBOOK_FILE";
const char* const kFolder = "LODVANE_WHOLE_WORKBOOK_FOLDER";
const char* const kLimit = "LODVANE_WHOLE_WORKBOOK_LIMIT";
const QString kSaid = QStringLiteral("desk: ");
const QByteArray kEarlier = "the workbook exported last month\n";
// A year of bookings' payments: the worksheet's part is several times the largest file
// allowed below, the workbook zipped from a part cut there is well under it.
constexpr int kRows = 2000;
constexpr rlim_t kLargestFile = 64 * 1024;
const char* const kTemporary[] = {"TMPDIR", "TMP", "TEMP"};

struct CutCase {
    const char* name;
    bool limited;      // the child's largest file is kLargestFile
    const char* mount; // the options of the file system its temporary folder is, if any
    const char* reason;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

// Whether a process here can have a mount namespace of its own and mount in it.
bool mountsOfItsOwn(const QString& folder) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return false;
    QProcess p;
    p.start(unshare, {"--mount", "--map-root-user", "mount", "-t", "tmpfs", "tmpfs", folder});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class WholeWorkbook : public LodvaneTest, public ::testing::WithParamInterface<CutCase> {
protected:
    bool connectOnSetUp() const override { return false; }
};

} // namespace

TEST_P(WholeWorkbook, AWorkbookNotMadeWholeReplacesNothingAndSaysWhy) {
    const CutCase& c = GetParam();
    QDir out(dataPath(QStringLiteral("out")));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    const QString workbook = out.filePath(QStringLiteral("bookings.xlsx"));
    QFile earlier(workbook);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    ASSERT_EQ(earlier.write(kEarlier), kEarlier.size());
    earlier.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kWorkbook), workbook);
    if (c.limited)
        env.insert(QString::fromLatin1(kLimit), QString::number(kLargestFile));
    QStringList runner;
    if (c.mount) {
        const QString folder = dataPath(QStringLiteral("temporary"));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (!mountsOfItsOwn(folder))
            GTEST_SKIP() << "no process here can mount a file system of its own";
        env.insert(QString::fromLatin1(kFolder), folder);
        runner = QStringList{"unshare",
                             "--mount",
                             "--map-root-user",
                             "sh",
                             "-c",
                             QStringLiteral("mount -t tmpfs -o %1 tmpfs \"$%2\" && exec \"$@\"")
                                 .arg(QString::fromLatin1(c.mount), QString::fromLatin1(kFolder)),
                             "sh"};
    }
    ChildTest desk(kSaid);
    ASSERT_TRUE(desk.start(QStringLiteral("WholeWorkbookDesk.Child"), env, runner));
    QStringList told;
    for (QString line = desk.next(); !line.isEmpty() && line != "done"; line = desk.next())
        told << line;
    EXPECT_EQ(told,
              (QStringList{"Select File: bookings.xlsx already exists. Do you want to replace it?",
                           "EXPORT: Export Failed: the file could not be written. " + workbook +
                               " The file " + workbook +
                               " could not be written: " + QString::fromLatin1(c.reason) + "."}))
        << desk.log().toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), kEarlier);
    EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden), QStringList{"bookings.xlsx"});
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, WholeWorkbook,
    ::testing::Values(CutCase{"PastTheLargestFileAllowed", true, nullptr, "File too large"},
                      CutCase{"FullTemporaryFolder", false, "size=96k", "No space left on device"},
                      CutCase{"ReadOnlyTemporaryFolder", false, "ro", "Read-only file system"}),
    [](const testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

class WholeWorkbookDesk : public DataWindowTest {};

// A year's payments exported over the parent's workbook, with the largest file lowered or
// the temporary folder the one the parent names; says the boxes shown, then "done".
TEST_F(WholeWorkbookDesk, Child) {
    const QString workbook = qEnvironmentVariable(kWorkbook);
    if (workbook.isEmpty())
        GTEST_SKIP() << "run by WholeWorkbook in a process of its own";
    for (int n = 1; n <= kRows; ++n)
        ASSERT_EQ(
            sqlca.execute(QStringLiteral("INSERT INTO payments_tb (reservation_number, "
                                         "payment_no, payment_method, payment_amount) "
                                         "VALUES (?, ?, ?, ?)"),
                          {8, n, QStringLiteral("Card of guest %1").arg(n), rt::Decimal(n * 10)}),
            0)
            << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataObjectDef d("d_test_card_payments");
    d.select("SELECT reservation_number, payment_no, payment_method, payment_amount"
             " FROM payments_tb WHERE reservation_number = ? ORDER BY payment_no");
    d.argument("reservation_number", rt::ColumnType::number());
    d.column("reservation_number", rt::ColumnType::number());
    d.column("payment_no", rt::ColumnType::number());
    d.column("payment_method", rt::ColumnType::text(42));
    d.column("payment_amount", rt::ColumnType::decimal(2));
    ASSERT_EQ(dw.setDataObject(d), 1);
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(8), kRows);
    rt::SetFileDialogAnswerer([workbook](const rt::FileDialogRequest&, QString* out) {
        *out = workbook;
        return 1;
    });
    messages.expect(QStringLiteral("Select File"), 1);
    messages.allow(QStringLiteral("EXPORT"));

    // The temporary folder as the system names it, for the rest of this process only.
    if (const QByteArray folder = qgetenv(kFolder); !folder.isEmpty())
        for (const char* name : kTemporary)
            qputenv(name, folder);
    {
        std::optional<FileSizeLimit> limit;
        if (const QString bytes = qEnvironmentVariable(kLimit); !bytes.isEmpty())
            limit.emplace(rlim_t(bytes.toLongLong()));
        f_export(dw);
    }
    rt::SetFileDialogAnswerer(nullptr);
    for (const QString& box : messages.log())
        std::cout << kSaid.toStdString() << box.simplified().toStdString() << std::endl;
    std::cout << kSaid.toStdString() << "done" << std::endl;
}

namespace {

class UnheldCharactersExport : public DataWindowTest {};

} // namespace

// Payment methods typed or imported with characters a workbook cannot hold (a control
// character, U+FFFE, U+FFFF) are exported without them: the workbook is made whole and no
// box speaks of a file not written.
TEST_F(UnheldCharactersExport, LeavesThemOutAndWritesTheWorkbook) {
    const struct {
        const char16_t* stored;
        const char16_t* kept;
    } methods[] = {{u"\x01Visa", u"Visa"},
                   {u"Master\uFFFEcard", u"Mastercard"},
                   {u"Amex\uFFFF Gold", u"Amex Gold"},
                   {u"Cash", u"Cash"}};
    int n = 0;
    for (const auto& m : methods)
        run("INSERT INTO payments_tb (reservation_number, payment_no, payment_method, "
            "payment_amount) VALUES (8, ?, ?, ?)",
            {++n, QString::fromUtf16(m.stored), rt::Decimal(n * 10)});
    rt::DataObjectDef d("d_test_card_payments");
    d.select("SELECT payment_no, payment_method FROM payments_tb WHERE reservation_number = 8 "
             "ORDER BY payment_no");
    d.column("payment_no", rt::ColumnType::number());
    d.column("payment_method", rt::ColumnType::text(42));
    ASSERT_EQ(dw.setDataObject(d), 1);
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), long(std::size(methods)));
    ASSERT_EQ(dw.getitemstring(2, "payment_method"), QString::fromUtf16(methods[1].stored));
    const QString workbook = dataPath(QStringLiteral("payments.xlsx"));
    rt::SetFileDialogAnswerer([workbook](const rt::FileDialogRequest&, QString* out) {
        *out = workbook;
        return 1;
    });
    f_export(dw);
    rt::SetFileDialogAnswerer(nullptr);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    QString why;
    const auto cells = WorkbookTexts(workbook, &why);
    ASSERT_TRUE(cells) << why.toStdString();
    for (int row = 0; row < int(std::size(methods)); ++row)
        EXPECT_EQ(cells->value(QStringLiteral("B%1").arg(row + 2)),
                  QString::fromUtf16(methods[row].kept))
            << row;
}
