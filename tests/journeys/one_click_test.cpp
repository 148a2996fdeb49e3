// A double or triple click on a button, or a click on a second button behind it, made while
// the program has no turn (its process stopped, as on a machine too busy to give it one) and
// read only afterwards, on a real X display, with and without a window manager. Each handler
// runs once and acts on what its question named: one question, one deletion, and the row
// after it kept. The program runs on the display in a process of its own, on a new data
// folder: this test program, run as OneClickDesk.Child (one_click_desk_test.cpp), which says
// where the buttons are, every box it shows, and what the database holds once the clicks are
// spent.
#include "tests/journeys/one_click.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <algorithm>

namespace {

using namespace one_click;

// What the clerk does: clicks on the first button, types `typed` at once (or, `later`, once the
// program is at rest again), then, when `second`, clicks on another button.
struct ClickCase {
    const char* name;
    const char* window; // the child's set-up, by name
    int clicks;
    bool second;
    bool windowManager;
    const char* typed = ""; // text typed; "key ..." for named keys
    bool later = false;
    bool keysAnswer = false; // the keys typed answer the boxes too: none is answered by Enter
    bool atSpeed = false;    // clicked and typed as the program runs, not while it is stopped
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// The xdotool command that types `typed`, and the keys it presses (a capital with its Shift).
QStringList typing(const QString& typed, int* presses) {
    if (typed.startsWith(QLatin1String("key "))) {
        *presses = int(words(typed).size()) - 1;
        return words(typed);
    }
    *presses = int(typed.size() +
                   std::count_if(typed.begin(), typed.end(), [](QChar c) { return c.isUpper(); }));
    return {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), typed};
}

class OneClick : public ShellTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(OneClick, EachHandlerRunsOnceOnWhatItNamed) {
    const ClickCase& c = GetParam();
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (c.windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    ChildTest desk(kSaid);
    QProcessEnvironment env = x.childEnvironment(kDesk);
    int keys = 0;
    const QStringList typed = typing(QString::fromUtf8(c.typed), &keys);
    env.insert(QString::fromLatin1(kCase), QStringLiteral("%1 %2 %3 %4 %5")
                                               .arg(QLatin1String(c.window))
                                               .arg(c.clicks)
                                               .arg(c.clicks + int(c.second))
                                               .arg(keys)
                                               .arg(int(c.later)));
    env.insert(QString::fromLatin1(kTyped), QString::fromUtf8(c.typed));
    ASSERT_TRUE(desk.start(QStringLiteral("OneClickDesk.Child"), env));
    QStringList first, second;
    QString box, state;
    for (QString said = desk.next(); said != QLatin1String("ready"); said = desk.next()) {
        ASSERT_FALSE(said.isEmpty()) << desk.log().toStdString();
        if (said.startsWith(QLatin1String("first at ")))
            first = words(said.mid(9));
        else if (said.startsWith(QLatin1String("second at ")))
            second = words(said.mid(10));
        else if (said.startsWith(QLatin1String("expect box ")))
            box = said.mid(11);
        else if (said.startsWith(QLatin1String("expect state ")))
            state = said.mid(13);
    }
    ASSERT_EQ(first.size(), 2) << desk.log().toStdString();
    ASSERT_TRUE(!c.second || second.size() == 2) << desk.log().toStdString();
    // Clicked 150 ms apart, as a clerk's double click is, before the program reads any of it
    // (or as it runs, the keys 12 ms apart).
    if (!c.atSpeed)
        desk.hold();
    ASSERT_TRUE(x.xdotool(QStringList{QStringLiteral("mousemove")} + first +
                          words(QStringLiteral("click --repeat %1 --delay 150 1").arg(c.clicks))))
        << x.why().toStdString();
    if (keys > 0 && !c.later) {
        ASSERT_TRUE(x.xdotool(typed)) << x.why().toStdString();
    }
    if (c.second) {
        ASSERT_TRUE(x.xdotool(QStringList{QStringLiteral("mousemove")} + second + words("click 1")))
            << x.why().toStdString();
    }
    if (!c.atSpeed)
        desk.resume();
    // Every box is answered by Enter, its default: Yes to a question.
    QStringList boxes;
    QString said = desk.next(120000);
    for (; !said.startsWith(QLatin1String("done: ")); said = desk.next(120000)) {
        ASSERT_FALSE(said.isEmpty()) << desk.log().toStdString();
        // The clicks spent: now the keys, as the clerk types them at what the screen shows.
        if (said == QLatin1String("at rest")) {
            ASSERT_TRUE(x.xdotool(typed)) << x.why().toStdString();
            continue;
        }
        if (!said.startsWith(QLatin1String("box: ")))
            continue;
        boxes << said.mid(5);
        if (!c.keysAnswer) {
            ASSERT_TRUE(x.xdotool(words("key Return"))) << x.why().toStdString();
        }
    }
    const QString done = said.mid(6);
    // One box for the action that asks, none for one that does not.
    ASSERT_EQ(boxes.size(), box.isEmpty() ? 0 : 1)
        << boxes.join(QLatin1String(" / ")).toStdString() << "\n"
        << desk.log().toStdString();
    if (!box.isEmpty()) {
        EXPECT_TRUE(boxes[0].startsWith(box))
            << boxes[0].toStdString() << " against " << box.toStdString();
    }
    EXPECT_EQ(done.toStdString(), state.toStdString()) << desk.log().toStdString();
    // Nothing failed in the program meanwhile (a box nobody could answer, a step refused).
    EXPECT_FALSE(desk.log().contains(QLatin1String("Failure"))) << desk.log().toStdString();
    desk.tell("quit");
}

INSTANTIATE_TEST_SUITE_P(
    Display, OneClick,
    testing::Values(
        ClickCase{"ReservationDeleteTwice", "reservations", 2, false, false},
        ClickCase{"ReservationDeleteThrice", "reservations", 3, false, false},
        ClickCase{"ReservationDeleteThenAdd", "reservations", 1, true, false},
        ClickCase{"ReservationAddTwice", "reservationadd", 2, false, false},
        ClickCase{"DetailSaveTwice", "detailsave", 2, false, false},
        ClickCase{"DetailSaveThrice", "detailsave", 3, false, false},
        ClickCase{"AgentDeleteTwice", "agents", 2, false, false},
        ClickCase{"AgentDeleteThrice", "agents", 3, false, false},
        ClickCase{"CreditCardDeleteTwice", "cards", 2, false, false},
        ClickCase{"DiscountDeleteTwice", "discounts", 2, false, false},
        ClickCase{"RoomDeleteThrice", "rooms", 3, false, false},
        ClickCase{"PaymentInFullSaveTwice", "payments", 2, false, false},
        ClickCase{"ChargeDeleteTwice", "charges", 2, false, false},
        ClickCase{"ChargeWithoutServiceSaveOnce", "chargewithoutservice", 1, false, false},
        ClickCase{"ChargeWithoutServiceSaveTwice", "chargewithoutservice", 2, false, false},
        ClickCase{"ReservationDeleteTwiceManaged", "reservations", 2, false, true},
        ClickCase{"ReservationDeleteThriceManaged", "reservations", 3, false, true},
        ClickCase{"ReservationDeleteThenAddManaged", "reservations", 1, true, true},
        ClickCase{"ReservationAddThriceManaged", "reservationadd", 3, false, true},
        ClickCase{"DetailSaveTwiceManaged", "detailsave", 2, false, true},
        ClickCase{"AgentDeleteTwiceManaged", "agents", 2, false, true},
        ClickCase{"CreditCardDeleteThriceManaged", "cards", 3, false, true},
        ClickCase{"DiscountDeleteThriceManaged", "discounts", 3, false, true},
        ClickCase{"RoomDeleteTwiceManaged", "rooms", 2, false, true},
        ClickCase{"PaymentInFullSaveTwiceManaged", "payments", 2, false, true},
        ClickCase{"ChargeDeleteThriceManaged", "charges", 3, false, true},
        ClickCase{"ChargeWithoutServiceSaveOnceManaged", "chargewithoutservice", 1, false, true},
        // What is typed after a double click lands where it lands after one click.
        ClickCase{"DetailSaveTwiceThenSpaces", "detailsave", 2, false, false, "key space space",
                  true},
        ClickCase{"AgentAddTwiceThenAName", "agentadd", 2, true, false,
                  "Aab Voyages\t\t\t\t\t\t\t\t10"},
        ClickCase{"RateTypeAddTwiceThenAName", "rateadd", 2, true, false, "Aab Weekend"},
        ClickCase{"ChargeAddTwiceThenAService", "chargeadd", 2, true, false, "Laundry"},
        ClickCase{"RoomAddTwiceThenANumber", "roomadd", 2, true, false, "9876"},
        ClickCase{"DetailSaveTwiceThenSpacesManaged", "detailsave", 2, false, true,
                  "key space space", true},
        ClickCase{"AgentAddThriceThenANameManaged", "agentadd", 3, true, true,
                  "Aab Voyages\t\t\t\t\t\t\t\t10"},
        ClickCase{"RateTypeAddTwiceThenANameManaged", "rateadd", 2, true, true, "Aab Weekend"},
        ClickCase{"ChargeAddTwiceThenAServiceManaged", "chargeadd", 2, true, true, "Laundry"},
        ClickCase{"RoomAddTwiceThenANumberManaged", "roomadd", 2, true, true, "9876"},
        // An export over a file that exists: its name, Return and the answer to "already
        // exists" typed at once go through the file dialog and the question, never to the
        // window whose export waits on them.
        ClickCase{"HousekeepingExportThenEscape", "housekeepingexport", 1, false, false,
                  "key e period x l s x Return Escape", false, true},
        ClickCase{"HousekeepingExportThenEscapeManaged", "housekeepingexport", 1, false, true,
                  "key e period x l s x Return Escape", false, true},
        ClickCase{"HousekeepingExportThenNManaged", "housekeepingexport", 1, false, true,
                  "key e period x l s x Return n", false, true},
        ClickCase{"HousekeepingExportThenN", "housekeepingexport", 1, false, false,
                  "key e period x l s x Return n", false, true},
        ClickCase{"HousekeepingExportThenYManaged", "housekeepingexport", 1, false, true,
                  "key e period x l s x Return y", false, true},
        ClickCase{"CheckoutsExportThenEscape", "checkoutsexport", 1, false, false,
                  "key e period x l s x Return Escape", false, true},
        ClickCase{"CheckoutsExportThenNManaged", "checkoutsexport", 1, false, true,
                  "key e period x l s x Return n", false, true},
        ClickCase{"CheckoutsExportThenY", "checkoutsexport", 1, false, false,
                  "key e period x l s x Return y", false, true},
        // The print window, then the PDF file's dialog: the keys for both typed at once.
        ClickCase{"HousekeepingPrintThenItsFile", "housekeepingprint", 1, false, false,
                  "key alt+p c h a i n Return", false, true},
        ClickCase{"HousekeepingPrintThenItsFileThenEscapeManaged", "housekeepingprint", 1, false,
                  true, "key alt+p c h a i n Return Escape", false, true},
        ClickCase{"HousekeepingPrintThenItsFileThenEscape", "housekeepingprint", 1, false, false,
                  "key alt+p c h a i n Return Escape", false, true},
        ClickCase{"HousekeepingPrintThenItsFileAtSpeed", "housekeepingprint", 1, false, false,
                  "key alt+p c h a i n Return", false, true, true},
        ClickCase{"HousekeepingPrintThenItsFileAtSpeedManaged", "housekeepingprint", 1, false, true,
                  "key alt+p c h a i n Return", false, true, true},
        ClickCase{"HousekeepingExportThenEscapeAtSpeed", "housekeepingexport", 1, false, false,
                  "key e period x l s x Return Escape", false, true, true},
        // Every click on a stepping button is a step.
        ClickCase{"StatementMoreFourTimes", "statementzoom", 4, false, false},
        ClickCase{"StatementMoreFourTimesManaged", "statementzoom", 4, false, true}),
    [](const testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.name); });

} // namespace
