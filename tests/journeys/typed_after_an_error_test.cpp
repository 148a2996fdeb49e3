// A clerk who knows the keys answers an error box and goes on typing before the screen has
// caught up, on a real X display, as the X server gets keys and clicks from a keyboard and a
// mouse, on a machine whose every core other processes keep busy, with and without a window
// manager: in Set Up Guest Discounts, PERCENTAGE ERROR answered by Enter, then the percentage,
// Tab, the amount and a click on Save. What was typed is saved, every key of it. The program
// runs on the display in a process of its own, on a new data folder: this test program, run
// as TypedAfterAnErrorDesk.Child, which says what shows and what is stored.
#include "tests/journeys/journey.h"
#include "tests/support/busycores.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QMessageBox>

namespace {

const char* const kDesk = "LODVANE_TYPED_AFTER_AN_ERROR_DESK";
const QString kSaid = QStringLiteral("desk: ");

struct ErrorCase {
    const char* name;
    bool windowManager;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedAfterAnError : public ShellTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TypedAfterAnError, WhatWasTypedIsSaved) {
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (GetParam().windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    ChildTest desk(kSaid);
    ASSERT_TRUE(
        desk.start(QStringLiteral("TypedAfterAnErrorDesk.Child"), x.childEnvironment(kDesk)));
    QString save;
    bool refused = false;
    while (!refused) {
        const QString said = desk.next();
        if (said.isEmpty())
            break;
        if (said.startsWith(QLatin1String("save at ")))
            save = said.mid(8);
        refused = said == QLatin1String("box: PERCENTAGE ERROR");
    }
    ASSERT_TRUE(refused && !save.isEmpty()) << desk.log().toStdString();
    // Keys that reach no window are lost rather than given to the one under the pointer.
    ASSERT_TRUE(x.xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
        << x.why().toStdString();
    const BusyCores busy;
    // Typed before the program has its turn, as on a machine too busy to give it one.
    desk.hold();
    ASSERT_TRUE(x.xdotool(QStringLiteral("key --delay 40 Return 1 2 Tab minus 1 0 mousemove %1 "
                                         "click 1")
                              .arg(save)
                              .split(QLatin1Char(' '))))
        << x.why().toStdString();
    desk.resume();
    EXPECT_TRUE(desk.says(QStringLiteral("stored: 12.00 -10.00"), 120000))
        << desk.log().toStdString();
    desk.tell("quit");
}

INSTANTIATE_TEST_SUITE_P(Display, TypedAfterAnError,
                         testing::Values(ErrorCase{"WithoutAWindowManager", false},
                                         ErrorCase{"WithAWindowManager", true}),
                         [](const testing::TestParamInfo<ErrorCase>& i) {
                             return std::string(i.param.name);
                         });

class TypedAfterAnErrorDesk : public ShellTest {};

// The program as TypedAfterAnError starts it: logged on, Set Up Guest Discounts opened from
// the set-up hub and a new discount's percentage typed as .5 and saved, which the PERCENTAGE
// ERROR box refuses. It says where Save is on the screen, the box that has the keyboard, and
// the discount stored, until told to quit.
TEST_F(TypedAfterAnErrorDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by TypedAfterAnError in a process of its own, on an X display";
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    ShownBoxes boxes;
    input::Attended attended;
    enum class Step { Hub, Discounts, Typing, Typed } step = Step::Hub;
    ChildSays desk(kSaid, [&step] {
        QStringList now;
        rt::Window* setup = rt::WindowRegistry::instance(QStringLiteral("w_setup"));
        rt::Window* discounts = rt::WindowRegistry::instance(QStringLiteral("w_discounts"));
        if (step == Step::Hub && frame()->isActiveWindow()) {
            step = Step::Discounts;
            rt::open(QStringLiteral("w_setup"));
        } else if (step == Step::Discounts && setup && setup->isActiveWindow()) {
            step = Step::Typing;
            // Opened as the hub's button opens it; the rest waits until it has the keyboard.
            setup->triggerevent(QStringLiteral("pb_discounts"), rt::Event::Clicked);
        } else if (step == Step::Typing && discounts && discounts->isActiveWindow()) {
            step = Step::Typed;
            QWidget* save = discounts->control(QStringLiteral("cb_update"));
            const QPoint at = save->mapToGlobal(save->rect().center());
            now << QStringLiteral("save at %1 %2").arg(at.x()).arg(at.y());
            input::click(discounts->control(QStringLiteral("cb_add")));
            input::type(QStringLiteral("TS4"));
            input::tab();
            input::type(QStringLiteral("T4"));
            input::tab();
            input::type(QStringLiteral("0.5"));
            input::tab();
            input::type(QStringLiteral("0"));
            // Clicked once the lines are said: the box it shows waits for the clerk.
            QMetaObject::invokeMethod(
                discounts,
                [discounts] {
                    discounts->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
                },
                Qt::QueuedConnection);
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isActiveWindow())
            now << QStringLiteral("box: ") + box->windowTitle();
        rt::Decimal percentage, amount;
        if (sqlca.selectInto(QStringLiteral("SELECT discount_percentage, discount_amount FROM "
                                            "discount_tb WHERE discount_code = 'TS4'"),
                             {}, {&percentage, &amount}) == 0)
            now << QStringLiteral("stored: %1 %2").arg(percentage.toString(2), amount.toString(2));
        sqlca.commit();
        return now;
    });
    desk.run();
}

} // namespace
