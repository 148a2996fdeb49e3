#include "runtime/dw/rowstorage.h"
#include "tests/runtime_dw/dwfixture.h"

#include <cstring>
#include <set>

using rt::ColumnType;
using rt::Decimal;
using rt::Value;

namespace {

struct CellCase {
    std::string name;
    ColumnType type;
    const char* select; // one expression, read into a column of `type`
    Value expected;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kLong = QString(1990, QChar(u'x')) + QStringLiteral("ÿ€ok");

// Guests numbered from 10, named "Guest 0" on, every seventh from Zürich, the others from
// Leeds.
void addTravellers(int count) {
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({10 + i, QStringLiteral("Guest %1").arg(i), i % 7 ? "Leeds" : "Zürich"});
    ASSERT_EQ(
        sqlca.executeEach("INSERT INTO guest_tb (guest_no, name, city) VALUES (?, ?, ?)", rows), 0);
    ASSERT_EQ(sqlca.commit(), 0);
}

} // namespace

// What a database hands back in the form a column is usually stored in, and what it
// holds in any other form, becomes the column's value as the type's conversion makes it.
class RetrieveCells : public DwTest, public testing::WithParamInterface<CellCase> {};

TEST_P(RetrieveCells, ReadsEachFormAsItsColumnType) {
    const CellCase& c = GetParam();
    ASSERT_EQ(sqlca.executeImmediate(
                  QStringLiteral("CREATE TABLE cell_tb (id integer PRIMARY KEY, t %1, n "
                                 "numeric(15,2), l numeric(18,0), d date, tm time)")
                      .arg(sqlca.dialect().textType(2000, QStringLiteral("t")))),
              0);
    ASSERT_EQ(sqlca.execute("INSERT INTO cell_tb VALUES (1, ?, ?, ?, ?, ?)",
                            {kLong, Decimal::fromString("-1234567.89"), 9007199254740993LL,
                             QDate(2024, 2, 29), QTime(23, 59, 59)}),
              0);
    ASSERT_EQ(sqlca.execute("INSERT INTO cell_tb (id) VALUES (2)"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataObjectDef d("d_test_cells");
    d.select(QStringLiteral("SELECT id, %1 FROM cell_tb ORDER BY id").arg(c.select));
    d.column("id", ColumnType::number()).key();
    d.column("v", c.type);
    rt::DataStore ds;
    ds.setDataObject(d);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 2);
    const Value v = ds.getitem(1, 2);
    EXPECT_EQ(v.type(), c.expected.type());
    EXPECT_EQ(v.toString(), c.expected.toString());
    EXPECT_TRUE(v == c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RetrieveCells,
    testing::Values(
        CellCase{"LongNonAsciiText", ColumnType::text(2000), "t", Value(kLong)},
        CellCase{"NonAsciiLiteral", ColumnType::text(35), "'Zoë Ångström, 東京'",
                 Value(QStringLiteral("Zoë Ångström, 東京"))},
        CellCase{"EmptyText", ColumnType::text(35), "''", Value(QString(""))},
        CellCase{"NumberAsText", ColumnType::text(35), "l", Value("9007199254740993")},
        // As both databases read a fraction back: at four places.
        CellCase{"DecimalAsText", ColumnType::text(35), "n", Value("-1234567.8900")},
        CellCase{"WholeDecimal", ColumnType::decimal(2), "l",
                 Value(Decimal::fromString("9007199254740993.00"))},
        CellCase{"Fraction", ColumnType::decimal(2), "n",
                 Value(Decimal::fromString("-1234567.89"))},
        CellCase{"FractionRoundedToScale", ColumnType::decimal(1), "n",
                 Value(Decimal::fromString("-1234567.9"))},
        // Rounded once, to the column's places, never to four places first.
        CellCase{"MorePlacesRoundedOnce", ColumnType::decimal(2), "101.0049999",
                 Value(Decimal::fromString("101.00"))},
        // A number no money or unit cost holds reads as none instead of ending the program.
        CellCase{"PastAnyAmount", ColumnType::decimal(4), "1e36", Value()},
        CellCase{"LongBeyondDouble", ColumnType::number(), "l", Value(9007199254740993LL)},
        CellCase{"DecimalIntoLong", ColumnType::number(), "n", Value(-1234568LL)},
        CellCase{"Date", ColumnType::date(), "d", Value(QDate(2024, 2, 29))},
        CellCase{"DateFromMoment", ColumnType::date(), "'2026-12-14 10:30:00'",
                 Value(QDate(2026, 12, 14))},
        CellCase{"ImpossibleDate", ColumnType::date(), "'2026-02-30'", Value()},
        CellCase{"NotADate", ColumnType::date(), "'n/a'", Value()},
        CellCase{"Time", ColumnType::time(), "tm", Value(QTime(23, 59, 59))},
        CellCase{"ShortTime", ColumnType::time(), "'09:30'", Value(QTime(9, 30))},
        CellCase{"OneDigitHour", ColumnType::time(), "'9:05'", Value(QTime(9, 5))},
        // As the server's time of day keeps it; read to the second.
        CellCase{"TimeWithFraction", ColumnType::time(), "'11:00:00.25'", Value(QTime(11, 0))},
        CellCase{"TimeOfMoment", ColumnType::time(), "'2026-12-14 10:30:00'", Value(QTime(10, 30))},
        CellCase{"ImpossibleTime", ColumnType::time(), "'24:10:00'", Value()}),
    [](const testing::TestParamInfo<CellCase>& i) { return i.param.name; });

// Nulls stay null in every column type, whatever the column holds in other rows.
TEST_F(DwTest, RetrieveKeepsNullsInEveryColumnType) {
    ASSERT_EQ(sqlca.execute("INSERT INTO guest_tb (guest_no, name) VALUES (5, 'Null, Ned')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 5);
    for (int column = 3; column <= 6; ++column) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(ds.getitem(5, column).isNull());
        EXPECT_FALSE(ds.getitem(4, column).isNull());
    }
}

// Repeated texts are shared between rows and stay independent values: changing one row
// leaves the others and the originals alone, past the number of texts shared.
TEST_F(DwTest, RepeatedTextsStayIndependentValues) {
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < 600; ++i)
        rows.push_back({10 + i, QStringLiteral("Guest %1").arg(i % 300), QStringLiteral("Leeds")});
    ASSERT_EQ(
        sqlca.executeEach("INSERT INTO guest_tb (guest_no, name, city) VALUES (?, ?, ?)", rows), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataStore ds;
    ds.setDataObject(guests("WHERE guest_no >= 10"));
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 600);
    ASSERT_EQ(ds.setitem(1, "city", "York"), 1);
    ASSERT_EQ(ds.setitem(301, "name", "Changed"), 1);
    EXPECT_EQ(ds.getitemstring(2, "city"), "Leeds");
    EXPECT_EQ(ds.getitemstring(1, "city"), "York");
    EXPECT_EQ(ds.getitem(1, "city", rt::Buffer::Primary, true).toString(), "Leeds");
    EXPECT_EQ(ds.getitemstring(1, "name"), "Guest 0");
    EXPECT_EQ(ds.getitemstring(301, "name"), "Changed");
    EXPECT_EQ(ds.getitemstring(600, "name"), "Guest 299");
}

// Texts read into a list share their memory: a string taken from one cell and changed,
// or kept after the list is gone, leaves every other cell and itself as read.
TEST_F(DwTest, TextsReadStayIndependentStrings) {
    addTravellers(5000); // more texts than one block of memory holds
    QString kept;
    {
        rt::DataStore ds;
        ds.setDataObject(guests("WHERE guest_no >= 10"));
        ds.settransobject(sqlca);
        ASSERT_EQ(ds.retrieve(), 5000);
        QString first = ds.getitemstring(1, "name");
        first.append(QStringLiteral("XXXXXXXX"));
        first[0] = u'g';
        EXPECT_EQ(first, "guest 0XXXXXXXX");
        EXPECT_EQ(ds.getitemstring(1, "name"), "Guest 0");
        EXPECT_EQ(ds.getitemstring(2, "name"), "Guest 1");
        // Characters end as every string's do, for what reads them up to the end.
        const QString second = ds.getitemstring(2, "name");
        EXPECT_EQ(second.utf16()[second.size()], 0);
        for (long r = 1; r <= 5000; ++r) {
            ASSERT_EQ(ds.getitemstring(r, "name"), QStringLiteral("Guest %1").arg(r - 1));
            ASSERT_EQ(ds.getitemstring(r, "city"), (r - 1) % 7 ? "Leeds" : "Zürich");
        }
        kept = ds.getitemstring(4999, "name");
    }
    EXPECT_EQ(kept, "Guest 4998");
    kept.append(u'!');
    EXPECT_EQ(kept, "Guest 4998!");
}

// A list read again, after a reset or in another data object of the same columns (a
// report's other period), is written where the rows before were, instead of into memory
// given back to the system and taken from it again; a shorter one keeps only what it
// needs. Texts that repeat down a column share their characters.
TEST_F(DwTest, AListReadAgainTakesTheMemoryOfTheRowsBefore) {
    addTravellers(5000);
    rt::DataStore ds;
    ds.setDataObject(guests("WHERE guest_no >= 10"));
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 5000);
    const auto chars = [&ds](long row, const char* column) {
        return ds.getitem(row, QString::fromLatin1(column)).textView().data();
    };
    const std::size_t held = ds.heldBytes();
    EXPECT_GT(held, 5000 * 6 * sizeof(Value));
    const Value* firstRow = ds.cell(1, 0);
    const void* firstName = chars(1, "name");
    EXPECT_EQ(chars(2, "city"), chars(3, "city"));
    EXPECT_EQ(chars(1, "city"), chars(8, "city"));

    ds.reset();
    EXPECT_EQ(ds.rowcount(), 0);
    EXPECT_EQ(ds.heldBytes(), held);
    ASSERT_EQ(ds.retrieve(), 5000);
    EXPECT_EQ(ds.heldBytes(), held);
    EXPECT_EQ(ds.cell(1, 0), firstRow);
    EXPECT_EQ(chars(1, "name"), firstName);

    // A text still shared outside keeps its memory to itself.
    const Value kept = ds.getitem(1, "name");
    ds.setDataObject(guests("WHERE guest_no >= 10 AND guest_no < 20"));
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 10);
    EXPECT_LT(ds.heldBytes(), held / 5);
    EXPECT_EQ(ds.cell(1, 0), firstRow);
    EXPECT_NE(chars(1, "name"), kept.textView().data());
    EXPECT_EQ(kept.toString(), "Guest 0");
    for (long r = 1; r <= 10; ++r) {
        EXPECT_EQ(ds.getitemstring(r, "name"), QStringLiteral("Guest %1").arg(r - 1));
        EXPECT_EQ(ds.getitemstring(r, "city"), (r - 1) % 7 ? "Leeds" : "Zürich");
    }
}

// Row arrays of the block size come from slabs, are reused once given back, never
// overlap, and other sizes come from the heap.
TEST(RowStorage, HandsOutSeparateBlocksAndReusesGivenBackOnes) {
    rt::RowStorage storage;
    const std::size_t bytes = 37 * sizeof(Value);
    storage.setBlockBytes(bytes);
    std::vector<char*> blocks;
    for (int i = 0; i < 5000; ++i) { // past the first slabs into the large ones
        auto* p = static_cast<char*>(storage.allocate(bytes, alignof(Value)));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(Value), 0u);
        std::memset(p, i % 251, bytes);
        blocks.push_back(p);
    }
    EXPECT_EQ(storage.liveBlocks(), 5000u);
    std::set<char*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(blocks[size_t(i)][bytes - 1], char(i % 251)) << i;

    void* other = storage.allocate(48, 8); // not a row array
    EXPECT_EQ(storage.liveBlocks(), 5000u);
    storage.deallocate(other, 48, 8);

    storage.deallocate(blocks[10], bytes, alignof(Value));
    EXPECT_EQ(storage.allocate(bytes, alignof(Value)), blocks[10]);
    EXPECT_EQ(blocks[11][0], char(11 % 251));

    // The size changes only while nothing is out; then everything goes back.
    storage.setBlockBytes(10 * sizeof(Value));
    EXPECT_GE(storage.blockBytes(), bytes);
    for (char* p : blocks)
        storage.deallocate(p, bytes, alignof(Value));
    EXPECT_EQ(storage.liveBlocks(), 0u);
    storage.setBlockBytes(10 * sizeof(Value));
    EXPECT_EQ(storage.blockBytes(), 10 * sizeof(Value));
}

// While held, a list given back whole and read again gets the same memory in the same
// order, with nothing of the old rows left in the way; let go, what it did not reach
// goes back, and all of it once the last row goes.
TEST(RowStorage, AHeldStorageGivesARereadItsMemoryInOrder) {
    rt::RowStorage storage;
    const std::size_t bytes = 12 * sizeof(Value);
    storage.setBlockBytes(bytes);
    const auto fill = [&](int count, char mark) {
        std::vector<char*> out;
        for (int i = 0; i < count; ++i) {
            auto* p = static_cast<char*>(storage.allocate(bytes, alignof(Value)));
            std::memset(p, mark, bytes);
            out.push_back(p);
        }
        return out;
    };
    std::vector<char*> first = fill(20000, 'a');
    storage.hold(true);
    for (char* p : first)
        storage.deallocate(p, bytes, alignof(Value));
    EXPECT_EQ(storage.liveBlocks(), 0u);
    std::vector<char*> again = fill(30000, 'b'); // more rows than before
    storage.hold(false);
    EXPECT_EQ(std::vector<char*>(again.begin(), again.begin() + 20000), first);
    std::set<char*> distinct(again.begin(), again.end());
    EXPECT_EQ(distinct.size(), again.size());
    for (char* p : again)
        ASSERT_EQ(p[bytes - 1], 'b');
    // A shorter list read again keeps only the slabs it reached.
    const std::size_t longList = storage.slabBytes();
    storage.hold(true);
    for (char* p : again)
        storage.deallocate(p, bytes, alignof(Value));
    std::vector<char*> few = fill(10, 'c');
    storage.hold(false);
    EXPECT_EQ(few.front(), first.front());
    EXPECT_LT(storage.slabBytes(), longList / 10);
    for (char* p : few)
        storage.deallocate(p, bytes, alignof(Value));
    EXPECT_EQ(storage.liveBlocks(), 0u);
    EXPECT_EQ(storage.slabBytes(), 0u);
}

// A store keeps working across many rows, deletions, insertions, copies for update and
// a change of data object.
TEST_F(DwTest, LongListsSurviveDeletesInsertsAndUpdates) {
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({10 + i, QStringLiteral("Guest %1").arg(i), Decimal(i)});
    ASSERT_EQ(
        sqlca.executeEach("INSERT INTO guest_tb (guest_no, name, rate) VALUES (?, ?, ?)", rows), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataStore ds;
    ds.setDataObject(guests("WHERE guest_no >= 10"));
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 3000);
    for (long r = 3000; r >= 1; r -= 3)
        ASSERT_EQ(ds.deleterow(r), 1);
    const long added = ds.insertrow(0);
    ASSERT_EQ(ds.setitem(added, "guest_no", 9999), 1);
    ASSERT_EQ(ds.setitem(added, "name", "New, Nell"), 1);
    ASSERT_EQ(ds.setitem(1, "rate", Decimal(7)), 1);
    ASSERT_EQ(ds.update(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    long count = 0;
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM guest_tb WHERE guest_no >= 10", {}, {&count}),
              0);
    EXPECT_EQ(count, 2001);
    EXPECT_EQ(ds.getitemstring(2, "name"), "Guest 1");
    EXPECT_EQ(ds.getitemdecimal(1, "rate").toString(), "7.00");
    EXPECT_EQ(ds.getitemstatus(1, 0), rt::ItemStatus::NotModified);

    ds.setDataObject(guests());
    EXPECT_EQ(ds.retrieve(), 2005);
    EXPECT_EQ(ds.getitemstring(2005, "name"), "New, Nell");
}
