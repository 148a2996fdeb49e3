// A write that fails part-way, on a full disk (/dev/full refuses every byte) or past the
// largest file allowed, is caught by every writer where it happens and told in the system's
// words; a file that stood there before is left whole, with nothing beside it.
#include "runtime/dw/tableexport.h"
#include "runtime/dwui/reportprinter.h"
#include "runtime/profiledocument.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/harness.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

const QByteArray kBefore = "the whole file that stood here before\n";

// More than a file's buffer holds (16 KiB): such a file's writes fail as it is written,
// not only at the last flush.
constexpr int kLargeCount = 400;

rt::TableExport rows(int count) {
    rt::TableExport table;
    table.names << QStringLiteral("guest");
    table.headings << QStringLiteral("Guest");
    table.types.push_back(rt::ColumnType::text(35));
    for (int i = 0; i < count; ++i)
        table.rows.push_back({rt::Value(QStringLiteral("Özdemir, Ayşe %1").arg(i))});
    return table;
}

// Writes `file` as the operator's step does; the reason it gives when it fails.
using Writer = QString (*)(const QString& file);

// A one-line report printed `copies` times, a page each.
QString pdfFile(const QString& file) {
    EXPECT_EQ(printStays(file, 1), -1);
    return rt::ReportPrinter::failure();
}

QString largePdfFile(const QString& file) {
    EXPECT_EQ(printStays(file, kLargeCount), -1);
    return rt::ReportPrinter::failure();
}

// Print Setup's output file, printed to straight away.
QString printerFile(const QString& file) {
    const rt::ReportLayout layout;
    rt::ReportInput input;
    input.layout = &layout;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    EXPECT_EQ(rt::ReportPrinter::print(input, printer, 100, false, QStringLiteral("Stays")), -1);
    return rt::ReportPrinter::failure();
}

QString csvExport(const QString& file) {
    EXPECT_EQ(rows(1).csv(file, true), -1);
    return rt::TableExport::failure();
}

QString largeCsvExport(const QString& file) {
    EXPECT_EQ(rows(kLargeCount * 4).csv(file, true), -1);
    return rt::TableExport::failure();
}

QString xlsxExport(const QString& file) {
    EXPECT_EQ(rows(1).xlsx(file, true), -1);
    return rt::TableExport::failure();
}

QString settingsFile(const QString& file) {
    rt::ProfileDocument settings;
    settings.setValue(QStringLiteral("Options"), QStringLiteral("Guest"),
                      QStringLiteral("Özdemir, Ayşe"));
    EXPECT_FALSE(settings.save(file));
    return settings.errorString();
}

enum class Target { FullDisk, PastTheLargestFile };

struct WriteCase {
    const char* name;
    Writer write;
    Target target;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedWrite : public LodvaneTest, public ::testing::WithParamInterface<WriteCase> {
protected:
    bool connectOnSetUp() const override { return false; }
};

} // namespace

TEST_P(FailedWrite, IsToldInTheSystemsWordsAndLeavesNoHalfFile) {
    const WriteCase& c = GetParam();
    if (c.target == Target::FullDisk) {
        if (!QFile::exists(QStringLiteral("/dev/full")))
            GTEST_SKIP() << "no /dev/full on this system";
        const QString why = c.write(QStringLiteral("/dev/full"));
        EXPECT_TRUE(why.contains(QStringLiteral("No space left on device"))) << why.toStdString();
        return;
    }
    QDir folder(dataPath(QStringLiteral("out")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString file = folder.filePath(QStringLiteral("stays"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.write(kBefore), kBefore.size());
    old.close();
    QString why;
    {
        const FileSizeLimit limit(16);
        why = c.write(file);
    }
    EXPECT_TRUE(why.contains(QStringLiteral("File too large"))) << why.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), kBefore);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"stays"});
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FailedWrite,
    ::testing::Values(
        WriteCase{"PdfFileOnAFullDisk", pdfFile, Target::FullDisk},
        WriteCase{"PrintSetupFileOnAFullDisk", printerFile, Target::FullDisk},
        WriteCase{"CsvExportOnAFullDisk", csvExport, Target::FullDisk},
        WriteCase{"XlsxExportOnAFullDisk", xlsxExport, Target::FullDisk},
        WriteCase{"SettingsOnAFullDisk", settingsFile, Target::FullDisk},
        WriteCase{"PdfFilePastTheLargest", pdfFile, Target::PastTheLargestFile},
        WriteCase{"PrintSetupFilePastTheLargest", printerFile, Target::PastTheLargestFile},
        WriteCase{"CsvExportPastTheLargest", csvExport, Target::PastTheLargestFile},
        WriteCase{"SettingsPastTheLargest", settingsFile, Target::PastTheLargestFile},
        WriteCase{"XlsxExportPastTheLargest", xlsxExport, Target::PastTheLargestFile},
        WriteCase{"LargePdfFileOnAFullDisk", largePdfFile, Target::FullDisk},
        WriteCase{"LargeCsvExportOnAFullDisk", largeCsvExport, Target::FullDisk},
        WriteCase{"LargePdfFilePastTheLargest", largePdfFile, Target::PastTheLargestFile},
        WriteCase{"LargeCsvExportPastTheLargest", largeCsvExport, Target::PastTheLargestFile}),
    [](const testing::TestParamInfo<WriteCase>& i) { return std::string(i.param.name); });
