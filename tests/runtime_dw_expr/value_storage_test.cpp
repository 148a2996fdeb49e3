#include "runtime/value.h"

#include <gtest/gtest.h>

using rt::Decimal;
using rt::Value;

// A value holds a share of its text, or its number in place: each case checks that
// what goes in comes out, after copies, moves and the source's own changes.

TEST(ValueStorage, TextsKeepTheirCharactersWhateverTheStringDidAfter) {
    QString grown = QStringLiteral("xxxxHarbour View");
    grown.remove(0, 4); // characters now start after the string's header
    const char16_t buffer[] = u"Borrowed";
    QString borrowed = QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 8);
    QString changed = QStringLiteral("Before");
    changed.detach();

    const Value a(grown), b(borrowed), c(changed), literal(QStringLiteral("Literal"));
    changed[0] = u'X'; // the string changes after the value took it
    EXPECT_EQ(a.toString(), QStringLiteral("Harbour View"));
    EXPECT_EQ(b.toString(), QStringLiteral("Borrowed"));
    EXPECT_EQ(c.toString(), QStringLiteral("Before"));
    EXPECT_EQ(literal.toString(), QStringLiteral("Literal"));

    Value copy = a;
    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull()); // NOLINT(bugprone-use-after-move): moved-from is null
    EXPECT_EQ(moved.toString(), QStringLiteral("Harbour View"));
    EXPECT_EQ(moved, a);
}

// A string handed over takes its share along; one still shared keeps its characters for
// its other owner.
TEST(ValueStorage, AStringHandedOverKeepsItsTextAndItsOtherOwnersToo) {
    QString own = QStringLiteral("xxSea Breeze");
    own.remove(0, 2);
    QString shared = QStringLiteral("Garden Room");
    shared.detach();
    const QString otherOwner = shared;
    const Value a(std::move(own)), b(std::move(shared)), literal(QString(QStringLiteral("Lit")));
    // Handed over, not shared once more: the characters keep as many owners as before.
    const auto owners = [](QString& s) {
        return s.data_ptr().d_ptr()->ref_.loadRelaxed();
    };
    QString read = a.toString();
    EXPECT_EQ(owners(read), 2); // the value and this copy
    QString another = otherOwner;
    EXPECT_EQ(owners(another), 3); // the value, the other owner and this copy
    EXPECT_EQ(a.toString(), QStringLiteral("Sea Breeze"));
    EXPECT_EQ(b.toString(), QStringLiteral("Garden Room"));
    EXPECT_EQ(otherOwner, QStringLiteral("Garden Room"));
    EXPECT_EQ(literal.toString(), QStringLiteral("Lit"));
    Value copy = b;
    EXPECT_EQ(copy, b);
    const Value null{QString()}, empty{QString(QStringLiteral(""))};
    EXPECT_TRUE(null.toString().isNull());
    EXPECT_FALSE(empty.toString().isNull());
    // The characters read in place are the text's own.
    EXPECT_EQ(a.textView(), QStringLiteral("Sea Breeze"));
    EXPECT_EQ(literal.textView(), QStringLiteral("Lit"));
    EXPECT_TRUE(null.textView().isEmpty());
    EXPECT_TRUE(empty.textView().isEmpty());
    EXPECT_TRUE(Value(qint64(7)).textView().isEmpty());
}

TEST(ValueStorage, NullAndEmptyTextsStayApart) {
    const Value null{QString()}, empty{QStringLiteral("")};
    EXPECT_EQ(null.type(), Value::Type::String);
    EXPECT_TRUE(null.toString().isNull());
    EXPECT_FALSE(empty.toString().isNull());
    EXPECT_TRUE(empty.toString().isEmpty());
    EXPECT_EQ(null, empty); // equal as texts
    EXPECT_FALSE(Value(QStringLiteral("a")) == Value(QStringLiteral("b")));
}

TEST(ValueStorage, NumbersDatesAndTimesComeBackAsTheyWent) {
    const Decimal small = Decimal::fromString(QStringLiteral("-1234.56"));
    const Decimal huge = Decimal::fromString(QStringLiteral("123456789012345678901234.5"));
    const QDateTime stamp(QDate(2026, 12, 14), QTime(10, 0, 5));
    Value values[] = {Value(small),
                      Value(huge),
                      Value(qint64(-7)),
                      Value(true),
                      Value(QDate(1900, 1, 1)),
                      Value(QTime(23, 59, 58)),
                      Value(stamp)};
    EXPECT_EQ(values[0].toDecimal(), small);
    EXPECT_EQ(values[0].toDecimal().scale(), 2);
    EXPECT_EQ(values[1].toDecimal(), huge);
    EXPECT_EQ(values[2].toLong(), -7);
    EXPECT_TRUE(values[3].toBool());
    EXPECT_EQ(values[4].toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(values[5].toTime(), QTime(23, 59, 58));
    EXPECT_EQ(values[6].toDateTime(), stamp);

    // Copies are independent of the original, which is then overwritten.
    Value copies[std::size(values)];
    for (size_t i = 0; i < std::size(values); ++i)
        copies[i] = values[i];
    for (Value& v : values)
        v = Value(QStringLiteral("gone"));
    EXPECT_EQ(copies[1].toDecimal(), huge);
    EXPECT_EQ(copies[6].toDateTime(), stamp);
    EXPECT_EQ(copies[0].toString(), QStringLiteral("-1234.56"));
    EXPECT_TRUE(Value(Decimal::null()).isNull());
    EXPECT_TRUE(Value(QDate()).isNull());
    EXPECT_EQ(Value(qint64(5)), Value(Decimal::fromString(QStringLiteral("5.00"))));
    EXPECT_FALSE(Value(QDate(2026, 1, 1)) == Value(qint64(QDate(2026, 1, 1).toJulianDay())));
}
