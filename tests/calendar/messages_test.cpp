/*
 * Checks how the calendar's texts are found, filled in and shown. A text is fetched by number, its
 * placeholders are replaced by the arguments, and the result goes into a box whose content
 * `messages` records. The exit question is run through its combinations of setting, answer and
 * check box.
 */
#include "calendar/util/messages.h"
#include "calendartest.h"

class Messages : public CalendarTest {};

TEST_F(Messages, TextsComeByNumber) {
    EXPECT_EQ(GetString(60000), "Ready ...");
    EXPECT_EQ(GetString(60132), " ");
    EXPECT_EQ(GetString(3006), "Create a New Fixed Holiday");
    messages.expect("Error");
    // An unknown number gives an empty text and a box naming it. The number before it holds a
    // single blank, which is a valid text and brings up no box.
    EXPECT_EQ(GetString(60133), "");
    EXPECT_EQ(messages.shown().back().text,
              "GetString(LoadString)\n\nCannot load string resource (ID:60133)\n\nCode 0");
}

TEST_F(Messages, TheFirstCloseParenthesisColonBlankStartsANewParagraph) {
    messages.expect("Error");
    // The first "): " in the filled text becomes ")" and an empty line, which splits the place of
    // the error from its description.
    ShowErrorById(60012, {"DrawPicture", 1000, 8});
    EXPECT_EQ(messages.shown().back().text,
              "DrawPicture(SelectObject)\n\nError detected selecting picture resource "
              "(ID:1000)\n\nCode 8");
}

TEST_F(Messages, TextsAreFilledInOnePass) {
    // Arguments are put in once and not searched again, so "%s" and "%1" inside a name stay as
    // typed and cannot use up the next argument.
    EXPECT_EQ(FormatText("%s - %u", {"100% %s %1", 2026}), "100% %s %1 - 2026");
    EXPECT_EQ(FormatText("%02u-%s-%04u", {5, "Mar", 0}), "05-Mar-0000");
    EXPECT_EQ(FormatText("%05d: %s%%", {42, "x"}), "00042: x%");
    messages.expect("Remove Monthly Event", 2);
    EXPECT_EQ(AskStringQuestion(nullptr, 1, 5000, 5001, {"50% off %d"}), 0);
    EXPECT_TRUE(messages.shown().back().text.contains("Event:\t50% off %d\n"));
    EXPECT_EQ(messages.shown().back().defaultButton, 1);
}

TEST_F(Messages, ALongTextIsCutAt1023Characters) {
    messages.expect("Kalvenor");
    // The 3000 characters are cut without an error, and the box still appears.
    ShowMessageText(nullptr, "Kalvenor", "%s", {QString(3000, 'x')});
    EXPECT_EQ(messages.shown().back().text.size(), 1023);
}

struct ExitCase {
    const char* name;
    int confirmBefore;
    int answer;   // 1 Yes, 2 No; 0: no box
    bool checked; // the check box as left by the user
    int result;
    int confirmAfter;
};
class ExitBox : public Messages, public ::testing::WithParamInterface<ExitCase> {};

// ConfirmExit changes `confirm` in place, but only on Yes. With the box cleared, Yes turns 1 into
// 0, while No leaves it at 1. If confirming is off, it returns 1 at once and no box may appear.
TEST_P(ExitBox, AsksWhileConfirmIsOnAndTakesTheCheckBoxOnYes) {
    const ExitCase& c = GetParam();
    if (c.answer)
        messages.expect(" Exit Kalvenor", c.answer, c.checked);
    int confirm = c.confirmBefore;
    EXPECT_EQ(ConfirmExit(nullptr, confirm), c.result);
    EXPECT_EQ(confirm, c.confirmAfter);
    if (c.answer) {
        EXPECT_EQ(messages.shown().back().text,
                  "You are about to exit Kalvenor.\nAre you sure you want to quit Kalvenor at "
                  "this time?");
        EXPECT_EQ(messages.shown().back().checkBox, "&Always Confirm Kalvenor Exits");
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Calendar, ExitBox,
                         ::testing::Values(ExitCase{"confirmOff", 0, 0, false, 1, 0},
                                           ExitCase{"yesKeepsAsking", 1, 1, true, 1, 1},
                                           ExitCase{"yesClearedStopsAsking", 1, 1, false, 1, 0},
                                           ExitCase{"noStays", 1, 2, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
