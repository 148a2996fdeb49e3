#include "runtime/messagebox.h"
#include "tests/support/harness.h"

#include <gtest/gtest-spi.h>

class Messages : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
};

TEST_F(Messages, ScriptedAnswersAreReturnedAndRecorded) {
    messages.expect("DELETE", 2);
    messages.allow("NOTICE", 1);
    EXPECT_EQ(rt::MessageBox("DELETE ROW", "Delete this row?", rt::Question, rt::YesNo, 2), 2);
    EXPECT_EQ(rt::MessageBox("NOTICE", "Saved.\nThank you", rt::Information), 1);
    EXPECT_EQ(rt::MessageBox("NOTICE", "Again"), 1);
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].icon, rt::Question);
    EXPECT_EQ(messages.shown()[0].buttons, rt::YesNo);
    EXPECT_EQ(messages.shown()[0].defaultButton, 2);
    EXPECT_EQ(messages.log()[1], "NOTICE: Saved.\nThank you");
}

TEST_F(Messages, AnUnscriptedBoxFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(rt::MessageBox("SURPRISE", "nobody expected this"),
                            "unexpected message box: SURPRISE");
}

TEST_F(Messages, TheAnswererSetsTheCheckBox) {
    messages.expect("Exit", 1, false);
    bool checked = true;
    EXPECT_EQ(rt::MessageBox("Exit", "Quit?", rt::Question, rt::YesNo, 1, "Always ask", &checked),
              1);
    EXPECT_FALSE(checked);
    EXPECT_EQ(messages.shown().back().checkBox, "Always ask");
}
