// A workbook read back is whole only when every part unpacks to what was recorded for it and
// the worksheet and its texts hold every cell written.
#include "runtime/dw/tableexport.h"
#include "runtime/dw/workbookcheck.h"
#include "tests/support/harness.h"

#include <QFile>

using rt::ColumnType;
using rt::Value;

namespace {

constexpr int kRows = 40;
// A heading and a cell a row in two columns, a text of its own in every row.
const rt::WorkbookContents kWritten{2 + 2 * kRows, 2 + kRows};

QByteArray workbook(const QString& file) {
    rt::TableExport t;
    t.names = {"guest", "nights"};
    t.headings = {"Guest", "Nights"};
    t.types = {ColumnType::text(35), ColumnType::number()};
    for (int i = 0; i < kRows; ++i)
        t.rows.push_back({Value(QStringLiteral("Özdemir, Ayşe %1").arg(i)), Value(qint64(i))});
    EXPECT_EQ(t.xlsx(file, true), 1) << rt::TableExport::failure().toStdString();
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// One byte in the middle of the worksheet's packed bytes changed, as a disk may change it.
void changeTheSheet(QByteArray& zip) {
    const qsizetype name = zip.indexOf("xl/worksheets/sheet1.xml");
    ASSERT_GE(name, 30);
    const qsizetype header = name - 30;
    const qsizetype data = name + le(zip, header + 26, 2) + le(zip, header + 28, 2);
    const qsizetype at = data + le(zip, header + 18, 4) / 2;
    zip[at] = char(zip[at] ^ 0x5a);
}

struct BrokenCase {
    const char* name;
    void (*spoil)(QByteArray& zip);
    rt::WorkbookContents expected;
    std::optional<QString> broken; // the part found broken, nothing when whole
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class WorkbookCheck : public LodvaneTest, public ::testing::WithParamInterface<BrokenCase> {
protected:
    bool connectOnSetUp() const override { return false; }
};

} // namespace

TEST_P(WorkbookCheck, FindsThePartThatIsNotWhole) {
    const BrokenCase& c = GetParam();
    QByteArray zip = workbook(dataPath(QStringLiteral("guests.xlsx")));
    ASSERT_TRUE(zip.startsWith("PK"));
    if (c.spoil)
        c.spoil(zip);
    const auto broken = rt::FirstBrokenPart(zip, c.expected);
    ASSERT_EQ(broken.has_value(), c.broken.has_value());
    if (broken) {
        EXPECT_EQ(broken->name, *c.broken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, WorkbookCheck,
    ::testing::Values(BrokenCase{"AsMade", nullptr, kWritten, std::nullopt},
                      BrokenCase{"EndCutOff", [](QByteArray& zip) { zip.chop(200); }, kWritten,
                                 QString()},
                      BrokenCase{"SheetBytesChanged", changeTheSheet, kWritten,
                                 QStringLiteral("xl/worksheets/sheet1.xml")},
                      BrokenCase{"ACellShort",
                                 nullptr,
                                 {kWritten.cells + 1, kWritten.strings},
                                 QStringLiteral("xl/worksheets/sheet1.xml")},
                      BrokenCase{"ATextShort",
                                 nullptr,
                                 {kWritten.cells, kWritten.strings + 1},
                                 QStringLiteral("xl/sharedStrings.xml")}),
    [](const testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });
