/*
 * Checks two ways a DataStore gives itself away: the properties read by describe and set by
 * modify, and the files written by saveas. The property tests need no database, since they work on
 * the definition alone. The file tests retrieve four guests, plant awkward values in three of
 * them, save, and take the bytes apart again. Text formats are compared as text, while the dBase,
 * Lotus and Excel files are read by their own layout.
 */
#include "tests/runtime_dw/dwfixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using rt::DataStore;
using rt::Decimal;
using rt::SaveAsType;

struct ModifyCase {
    const char* name;
    const char* modify;
    // May name several properties divided by blanks; the answers then come back one to a line.
    const char* describe;
    const char* expected; // what describe gives afterwards
    // Whether modify must complain. Its text is not compared, only whether it is empty.
    bool error;           // modify answers with an error text
};

class DwModify : public DwTest, public testing::WithParamInterface<ModifyCase> {};

TEST_P(DwModify, ChangesWhatDescribeReads) {
    DataStore ds;
    auto def = guests();
    // Gives city a drop-down, so that its dddw properties exist to be changed.
    def.findColumn("city")->dddw("d_test_towns", "town", "town", true);
    ds.setDataObject(def);
    const ModifyCase& c = GetParam();
    QString answer = ds.modify(c.modify);
    // An empty answer is success, and the text is shown when the check fails.
    EXPECT_EQ(answer.isEmpty(), !c.error) << answer.toStdString();
    EXPECT_EQ(ds.describe(c.describe), c.expected);
}

// TRUE and FALSE are kept as 1 and 0; the TRUE case first sets 0, so a default of 1 cannot make it
// pass. In the visible expression ~t stands for a tab. The percent width uses a name the store
// does not know and keeps the leading 183. After an error the old value stays, as with 220 for
// "name.x" without a sign, and describe answers "!" for an object or property that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Properties, DwModify,
    testing::Values(
        ModifyCase{"Zoom", "DataWindow.Zoom=85", "DataWindow.Zoom", "85", false},
        ModifyCase{"HeaderHeight", "DataWindow.Header.Height=300", "DataWindow.Header.Height",
                   "300", false},
        ModifyCase{"TextWithBlanksAroundTheSign", "name_t.text =  'Days'", "name_t.text", "Days",
                   false},
        ModifyCase{"TextWithQuoteInside", "name_t.text='O~'Hara'", "name_t.text", "O'Hara", false},
        ModifyCase{"X", "guest_no_t.x = 18", "guest_no_t.x", "18", false},
        ModifyCase{"ColumnYWithManyBlanks", "name.y    = 1380", "name.y", "1380", false},
        ModifyCase{"Width", "name.width=400", "name.width", "400", false},
        ModifyCase{"Visible", "name_t.visible=0", "name_t.visible", "0", false},
        ModifyCase{"VisibleFalse", "name_t.visible = FALSE", "name_t.visible", "0", false},
        ModifyCase{"VisibleTrue", "name_t.visible=0 name_t.visible=TRUE", "name_t.visible", "1",
                   false},
        ModifyCase{"VisibleExpression", "name_t.visible='1~tif(rate > 90, 0, 1)'", "name_t.visible",
                   "1\tif(rate > 90, 0, 1)", false},
        ModifyCase{"Border", "name_t.Border=5", "name_t.border", "5", false},
        ModifyCase{"Protect", "city.protect = Yes", "city.protect", "Yes", false},
        ModifyCase{"PercentWidthWithUnknownName",
                   "city.dddw.PercentWidth=183*Integer(gd_resize_factor)", "city.dddw.PercentWidth",
                   "183", false},
        ModifyCase{"PercentWidthPlain", "city.dddw.PercentWidth=150", "city.dddw.percentwidth",
                   "150", false},
        ModifyCase{"TwoAtOnce", "name.x=1 name.y=2", "name.x name.y", "1\n2", false},
        ModifyCase{"NoObjectName", "_t.Border=6", "name_t.border", "6", true},
        ModifyCase{"UnknownObject", "nosuch.x=5", "nosuch.x", "!", true},
        ModifyCase{"UnknownProperty", "name.nosuch=5", "name.nosuch", "!", true},
        ModifyCase{"Syntax", "name.x", "name.x", "220", true},
        ModifyCase{"DataObjectName", "", "DataWindow.DataObject", "d_test_guests", false},
        ModifyCase{"ColumnType", "", "rate.coltype guest_no.coltype", "decimal(2)\nlong", false},
        ModifyCase{"UnknownDataWindowProperty", "DataWindow.Nonsense=1", "DataWindow.Nonsense", "!",
                   true}),
    [](const testing::TestParamInfo<ModifyCase>& i) { return std::string(i.param.name); });

// --- save as -----------------------------------------------------------------------------

class DwSaveAs : public DwTest {
protected:
    void SetUp() override {
        DwTest::SetUp();
        ds.setDataObject(guests());
        ds.settransobject(sqlca);
        ASSERT_EQ(ds.retrieve(), 4);
        // Awkward text: quote, comma, markup, a line break.
        ds.setitem(2, "name", "Brown, \"Bob\" <b>&</b>");
        ds.setitem(3, "city", "Leeds\nWest");
        // A null rate has to come out as an empty field or a missing cell, not as zero.
        ds.setitem(4, "rate", Decimal::null());
    }
    QByteArray saved(SaveAsType type, bool headings, const QString& name) {
        QString file = dataPath(name);
        // Only EXPECT is possible in a method that returns a value. If the file cannot be opened
        // the result is empty and the caller's own checks fail as well.
        EXPECT_EQ(ds.saveas(file, type, headings), 1);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    DataStore ds;
};

TEST_F(DwSaveAs, CommaSeparatedTextWithHeadingsQuotesAsRfc4180) {
    QByteArray csv = saved(SaveAsType::CSV, true, "out.txt");
    // The file opens with the UTF-8 byte order mark. Columns without a heading text use their
    // name. Only fields with a comma, quote or line break are quoted, with inner quotes doubled,
    // and the break in "Leeds\nWest" stays a bare line feed while records end with CR LF.
    EXPECT_EQ(csv, "\xEF\xBB\xBFGuest No,Guest Name,city,rate,arrival,checkin\r\n"
                   "1,\"Smith, Ann\",Leeds,80.50,2026-12-01,14:00:00\r\n"
                   "2,\"Brown, \"\"Bob\"\" <b>&</b>\",York,95.00,2026-12-03,14:00:00\r\n"
                   "3,\"Adams, Cy\",\"Leeds\nWest\",70.13,2026-11-20,14:00:00\r\n"
                   "4,\"Young, Di\",Bath,,2026-12-10,14:00:00\r\n");
}

struct DrawnHeading {
    const char* name;
    const char* drawn;
    const char* saved;
};

class DwSaveAsHeading : public DwTest, public testing::WithParamInterface<DrawnHeading> {};

// A heading the layout breaks over lines is saved as the one text it reads as.
TEST_P(DwSaveAsHeading, IsSavedAsOneText) {
    rt::DataObjectDef def = guests();
    // Replaces the text of the heading above name, the second column of the file.
    def.findObject("name_t")->props.insert("text", QString::fromUtf8(GetParam().drawn));
    DataStore ds;
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    const QString file = dataPath("out.csv");
    ASSERT_EQ(ds.saveas(file, SaveAsType::CSV, true), 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Field 1 counts from 0 and so skips the first heading, which carries the byte order mark. The
    // cut is made at plain commas, so a test heading must not contain one.
    const QString heading = QString::fromUtf8(f.readLine()).section(u',', 1, 1);
    EXPECT_EQ(heading, QString::fromUtf8(GetParam().saved));
}

// A hyphen followed by a blank or a line break is taken as word division and disappears with it. A
// hyphen inside "Check-In" has a letter behind it and stays. Other breaks and double blanks become
// one blank.
INSTANTIATE_TEST_SUITE_P(
    Headings, DwSaveAsHeading,
    testing::Values(DrawnHeading{"BrokenAtAHyphen", "Reser- vation", "Reservation"},
                    DrawnHeading{"OverThreeLines", "Reser-\nvation\nNumber", "Reservation Number"},
                    DrawnHeading{"TwoWords", "Arrival\nDate", "Arrival Date"},
                    DrawnHeading{"AHyphenOfItsOwn", "Check-In  Time", "Check-In Time"}),
    [](const testing::TestParamInfo<DrawnHeading>& i) { return std::string(i.param.name); });

TEST_F(DwSaveAs, TabSeparatedTextWithoutHeadings) {
    // The break inside the city has to become a blank here: this format has no quoting, and a real
    // break would split the row in two.
    QByteArray text = saved(SaveAsType::Text, false, "out.txt");
    QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 5); // four rows and the empty rest after the last break
    // The literal is in two pieces because a hex escape takes every hex digit that follows, and
    // the 1 of the first field would be read as part of it.
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF"
                        "1\tSmith, Ann\tLeeds\t80.50\t2026-12-01\t14:00:00\r");
    EXPECT_EQ(lines[2], "3\tAdams, Cy\tLeeds West\t70.13\t2026-11-20\t14:00:00\r");
    EXPECT_EQ(lines[3], "4\tYoung, Di\tBath\t\t2026-12-10\t14:00:00\r");
}

TEST_F(DwSaveAs, HtmlTableEscapesTheCells) {
    QString html = QString::fromUtf8(saved(SaveAsType::HTMLTable, true, "out.htm"));
    EXPECT_TRUE(html.contains("<tr><th>Guest No</th><th>Guest Name</th><th>city</th>"));
    EXPECT_TRUE(html.contains("<td>Brown, &quot;Bob&quot; &lt;b&gt;&amp;&lt;/b&gt;</td>"));
    EXPECT_FALSE(html.contains("<b>"));
    // One row of headings and four of data.
    EXPECT_EQ(html.count("<tr>"), 5);
}

TEST_F(DwSaveAs, DbaseThreeFileHasFieldsAndFixedWidthRecords) {
    QByteArray b = saved(SaveAsType::DBF, true, "out.dbf");
    // The fixed header is 32 bytes, and the reads below index straight into it.
    ASSERT_GE(b.size(), 32);
    // Header numbers are stored low byte first.
    auto u16 = [&b](int at) {
        return int(uchar(b[at])) | int(uchar(b[at + 1])) << 8;
    };
    EXPECT_EQ(uchar(b[0]), 0x03);
    // The year is stored as years since 1900.
    EXPECT_EQ(uchar(b[1]), 126); // 2026: the fixed clock
    EXPECT_EQ(uchar(b[4]), 4);   // records
    const int headerLength = u16(8), recordLength = u16(10);
    // A 32-byte header, one 32-byte description for each of the six fields, and a closing byte
    // make 225.
    EXPECT_EQ(headerLength, 32 + 6 * 32 + 1);
    // guest_no N18, name C35, city C35, rate N18.2, arrival D8, checkin C8
    EXPECT_EQ(recordLength, 1 + 18 + 35 + 35 + 18 + 8 + 8);
    // Descriptions start at 32, 64, 96 and so on, with the type at offset 11, the length at 16 and
    // the decimal places at 17. The one at 128 is therefore the fourth field, rate.
    EXPECT_EQ(b.mid(32, 8), QByteArray("GUEST_NO"));
    EXPECT_EQ(b[32 + 11], 'N');
    EXPECT_EQ(b[64 + 11], 'C');
    EXPECT_EQ(uchar(b[64 + 16]), 35);
    EXPECT_EQ(uchar(b[128 + 17]), 2); // rate has two places
    EXPECT_EQ(b[headerLength - 1], '\x0d');
    // The last byte is the end-of-file mark.
    EXPECT_EQ(b.size(), headerLength + 4 * recordLength + 1);
    EXPECT_EQ(b.back(), '\x1a');
    QByteArray first = b.mid(headerLength, recordLength);
    // Byte 0 of a record is the deletion flag. The fields follow without separators: guest_no at
    // 1, name at 19, city at 54, rate at 89 and arrival at 107.
    EXPECT_EQ(first.mid(1, 18).trimmed(), "1");
    EXPECT_EQ(first.mid(19, 35).trimmed(), "Smith, Ann");
    EXPECT_EQ(first.mid(89, 18), QByteArray("80.50").rightJustified(18, ' '));
    EXPECT_EQ(first.mid(107, 8), "20261201");
    QByteArray last = b.mid(headerLength + 3 * recordLength, recordLength);
    EXPECT_EQ(last.mid(89, 18), QByteArray(18, ' ')); // null rate
}

TEST_F(DwSaveAs, LotusWorksheetHoldsLabelsAndNumbers) {
    QByteArray b = saved(SaveAsType::WK1, true, "out.wk1");
    // Walk the records: type, length, body.
    struct Cell {
        int type, col, row;
        QByteArray body;
    };
    std::vector<Cell> cells;
    int at = 0;
    std::vector<int> types;
    // Each record starts with four bytes, two for the type and two for the length of the body, low
    // byte first.
    while (at + 4 <= b.size()) {
        int type = uchar(b[at]) | uchar(b[at + 1]) << 8;
        int len = uchar(b[at + 2]) | uchar(b[at + 3]) << 8;
        QByteArray body = b.mid(at + 4, len);
        types.push_back(type);
        // 0x0e is a number and 0x0f a label. In both the body has a format byte, then column and
        // row of two bytes each, and the value from byte 5 on.
        if (type == 0x0e || type == 0x0f)
            cells.push_back({type, uchar(body[1]) | uchar(body[2]) << 8,
                             uchar(body[3]) | uchar(body[4]) << 8, body.mid(5)});
        at += 4 + len;
    }
    // The lengths have to add up to the file size exactly, so no record is cut short and nothing
    // trails behind.
    EXPECT_EQ(at, b.size());
    ASSERT_GE(types.size(), 3u);
    // The first record marks the beginning of the file and the last one its end.
    EXPECT_EQ(types.front(), 0x00);
    EXPECT_EQ(types.back(), 0x01);
    // Columns and rows count from 0 and headings take row 0, so guest 1 is in row 1 and column 3
    // is rate.
    auto cell = [&cells](int col, int row) -> const Cell* {
        for (const Cell& c : cells)
            if (c.col == col && c.row == row)
                return &c;
        return nullptr;
    };
    ASSERT_NE(cell(1, 0), nullptr);
    // A label starts with an apostrophe for left alignment and ends with a zero byte.
    EXPECT_EQ(cell(1, 0)->body, QByteArray("'Guest Name", 11) + '\0');
    ASSERT_NE(cell(3, 1), nullptr);
    EXPECT_EQ(cell(3, 1)->type, 0x0e);
    double rate = 0;
    // The eight bytes are a double, low byte first, and are copied as they stand; this reads
    // correctly on a little-endian machine.
    memcpy(&rate, cell(3, 1)->body.constData(), 8);
    EXPECT_DOUBLE_EQ(rate, 80.5);
    EXPECT_EQ(cell(3, 4), nullptr); // null rate: no cell
    EXPECT_EQ(cell(1, 3)->body, QByteArray("'Adams, Cy") + '\0');
}

TEST_F(DwSaveAs, ExcelWorkbookHoldsTheCells) {
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QString file = dataPath("out.xlsx");
    ASSERT_EQ(ds.saveas(file, SaveAsType::Excel, true), 1);
    // An xlsx file is a zip archive, and -p makes unzip print one member to its output.
    auto part = [&](const char* name) {
        QProcess p;
        p.start(unzip, {"-p", file, name});
        EXPECT_TRUE(p.waitForFinished());
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Texts are kept once in a shared table and the cells only point to it, so names are looked
    // for here and numbers in the sheet.
    QString strings = part("xl/sharedStrings.xml");
    QString sheet = part("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(strings.contains("<t>Guest Name</t>"));
    EXPECT_TRUE(strings.contains("<t>Brown, \"Bob\" &lt;b&gt;&amp;&lt;/b&gt;</t>"));
    EXPECT_TRUE(sheet.contains("<c r=\"D2\" s=\"") && sheet.contains("<v>80.5</v>"));
    EXPECT_TRUE(sheet.contains("<c r=\"A5\""));  // row 4 of the data under the headings
    EXPECT_FALSE(sheet.contains("<c r=\"D5\"")); // null rate: empty cell
    // 2026-12-01 as a spreadsheet date serial.
    EXPECT_TRUE(sheet.contains("<v>46357</v>"));
}

TEST_F(DwSaveAs, AFileThatCannotBeWrittenGivesMinusOne) {
    // The folder does not exist and saveas has to report that, not create it. A text format and
    // the workbook are both tried.
    EXPECT_EQ(ds.saveas(dataPath("no/such/folder/out.txt"), SaveAsType::CSV, true), -1);
    EXPECT_EQ(ds.saveas(dataPath("no/such/folder/out.xlsx"), SaveAsType::Excel, true), -1);
}
