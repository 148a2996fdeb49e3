// A number field's arrows take one step each click, however quick the clicks: a run of quick
// clicks is as many steps, never one press as on a button that asks or opens.
#include "calendar/util/numberfield.h"
#include "calendartest.h"
#include "runtime/ui/onepress.h"
#include "tests/support/userinput.h"

#include <QCoreApplication>
#include <QToolButton>
#include <vector>

namespace {

struct ArrowClicks {
    const char* name;
    Qt::ArrowType arrow;
    std::vector<int> at; // when each click is made, in ms after the first
    qint64 after;        // from 10
};

void PrintTo(const ArrowClicks& c, std::ostream* os) {
    *os << c.name;
}

class NumberFieldClicks : public CalendarTest, public testing::WithParamInterface<ArrowClicks> {};

TEST_P(NumberFieldClicks, EachClickOnAnArrowIsAStep) {
    rt::OnePress::install();
    NumberField field(1, 31);
    field.setValue(10);
    field.show();
    QToolButton* arrow = nullptr;
    for (QToolButton* b : field.findChildren<QToolButton*>())
        if (b->arrowType() == GetParam().arrow)
            arrow = b;
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(input::waitFor([&field] { return field.windowHandle() && field.isVisible(); }));
    input::clicksStamped(arrow, GetParam().at, [] { QCoreApplication::processEvents(); });
    EXPECT_EQ(field.value(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, NumberFieldClicks,
    testing::Values(
        ArrowClicks{"FourQuickClicksUpAreFourSteps", Qt::UpArrow, {0, 250, 520, 800}, 14},
        ArrowClicks{"ADoubleClickDownIsTwoSteps", Qt::DownArrow, {0, 150}, 8},
        ArrowClicks{"ClicksApartUpAreAsManySteps", Qt::UpArrow, {0, 1500}, 12}),
    [](const testing::TestParamInfo<ArrowClicks>& i) { return std::string(i.param.name); });

} // namespace
