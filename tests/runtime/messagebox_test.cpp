/*
 * Checks rt::MessageBox in two ways. With the harness's script as answerer, boxes are answered at
 * once and recorded, so the tests look at return values and at the record. PlainMessages removes
 * the answerer, lets the real QMessageBox open, reads it from a timer and closes it with Enter,
 * then puts the answerer back.
 */
#include "runtime/messagebox.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>

class Messages : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
};

TEST_F(Messages, ScriptedAnswersAreReturnedAndRecorded) {
    // The scripted title need only begin the real one: "DELETE" answers "DELETE ROW". The allowed
    // "NOTICE" answers two boxes.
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
    // The macro catches the failure the script reports, and this test passes only if that failure
    // occurs with this text.
    EXPECT_NONFATAL_FAILURE(rt::MessageBox("SURPRISE", "nobody expected this"),
                            "unexpected message box: SURPRISE");
}

TEST_F(Messages, TheAnswererSetsTheCheckBox) {
    // The third argument is the state written to the caller's check box, so checked must turn from
    // true to false.
    messages.expect("Exit", 1, false);
    bool checked = true;
    EXPECT_EQ(rt::MessageBox("Exit", "Quit?", rt::Question, rt::YesNo, 1, "Always ask", &checked),
              1);
    EXPECT_FALSE(checked);
    EXPECT_EQ(messages.shown().back().checkBox, "Always ask");
}

namespace {

// What the real dialog shows, read while it is open, then closed with Enter.
struct ShownBox {
    // Starts as AutoText, so a box whose label was not found fails the PlainText check.
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    bool seen = false;
};

struct PlainCase {
    const char* name;
    const char* text;
};

class PlainMessages : public Messages, public ::testing::WithParamInterface<PlainCase> {
protected:
    void TearDown() override {
        // Put back before the base class is torn down, so that its TearDown finds the answerer it
        // installed.
        rt::SetMessageAnswerer(answerer_);
        Messages::TearDown();
    }
    rt::MessageAnswerer answerer_;
};

TEST_P(PlainMessages, TypedTextIsShownAsWritten) {
    const QString text = QString::fromUtf8(GetParam().text);
    answerer_ = rt::SetMessageAnswerer(nullptr); // the real dialog
    ShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer can fire before the box is up; it then does nothing and tries again 20 ms
        // later.
        if (!box)
            return;
        // Qt gives the label with the message this object name, which sets it apart from the box's
        // other labels.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.format = label->textFormat();
            shown.text = label->text();
        }
        shown.seen = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Started before the call, which blocks until the box is closed.
    poll.start(20);
    const int answer = rt::MessageBox("DELETE", text, rt::Question, rt::YesNo, 2);
    poll.stop();
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(answer, 2) << "Enter presses the default button";
    // With AutoText, Qt would take <b> or <h1> for markup and hide the tags the user typed.
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, PlainMessages,
                         ::testing::Values(PlainCase{"Heading", "Delete rate <h1>Big</h1>?"},
                                           PlainCase{"Bold", "<b>Suite</b> is in use"},
                                           PlainCase{"Link", "<a href=\"http://x\">click</a>"},
                                           PlainCase{"Entity", "Smith &amp; Sons\nline two"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
