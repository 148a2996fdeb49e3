/*
 * Drives one small window with real Qt focus, key and mouse input and checks which events its
 * handlers see. Most handlers append a line to the window's log, so the order of the lines is the
 * order in which the events arrived. The fixture opens the window before each test body, and
 * opening can itself move the focus, so a test that compares the whole log has to clear it first.
 */
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

using rt::ControlKind;
using rt::Event;

class w_ui_events : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_email",
         .width = 800,
         .height = 92,
         .tabOrder = 10},
        {.kind = ControlKind::MultiLineEdit,
         .name = "mle_msg",
         .y = 100,
         .width = 800,
         .height = 300,
         .tabOrder = 20},
        {.kind = ControlKind::EditMask,
         .name = "em_zoom",
         .y = 420,
         .width = 300,
         .height = 92,
         .text = "100",
         .tabOrder = 30,
         .mask = "###"},
        {.kind = ControlKind::EditMask,
         .name = "em_date",
         .y = 520,
         .width = 300,
         .height = 92,
         .tabOrder = 40,
         .mask = "##/####"},
        {.kind = ControlKind::StaticText,
         .name = "st_welcome",
         .y = 620,
         .width = 800,
         .height = 92,
         .text = "Welcome"},
        {.kind = ControlKind::CommandButton,
         .name = "cb_search",
         .y = 720,
         .width = 300,
         .height = 100,
         .text = "Search",
         .tabOrder = 50},
        {.kind = ControlKind::CommandButton,
         .name = "cb_nested",
         .x = 400,
         .y = 720,
         .width = 300,
         .height = 100,
         .text = "Nested",
         .tabOrder = 60},
    };
    void create() override {
        createControls(kControls);
        // The handlers run long after this loop has ended, so each one captures its own copy of
        // name.
        for (const char* c : {"sle_email", "mle_msg"}) {
            const QString name = QString::fromUtf8(c);
            on(name, Event::GetFocus, [this, name] { log << name + " getfocus"; });
            on(name, Event::LoseFocus, [this, name] { log << name + " losefocus"; });
            on(name, Event::Modified, [this, name] { log << name + " modified"; });
        }
        on("st_welcome", Event::Clicked, [this] { log << "st_welcome clicked"; });
        on("st_welcome", Event::DoubleClicked, [this] { log << "st_welcome doubleclicked"; });
        on("cb_search", Event::Clicked, [this] { log << "search"; });
        // A triggered handler that fails ends its caller too.
        on("cb_nested", Event::Clicked, [this] {
            log << "nested start";
            triggerevent("ue_fail");
            log << "nested end";
        });
        // This event belongs to no control, so cb_nested raises it by name alone.
        on("ue_fail", [] { throw std::runtime_error("boom"); });
    }
    void activate() override { ++activations; }
    // Enter pressed in a field runs the search button's Clicked handler without a click, which is
    // how "search" gets into the log.
    void key(int key, int) override {
        if (key == rt::KeyEnter && rt::keydown(rt::KeyEnter))
            triggerevent("cb_search", Event::Clicked);
    }
    QStringList log;
    int activations = 0;
};
RT_REGISTER_WINDOW(w_ui_events);

} // namespace

class Events : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The cast gives null for a window of another class as well as for no window. The
        // assertion then fails in SetUp, and GoogleTest skips the test body, so the tests use w
        // unchecked.
        w = dynamic_cast<w_ui_events*>(rt::open(QStringLiteral("w_ui_events")));
        ASSERT_NE(w, nullptr);
        flush();
    }
    w_ui_events* w = nullptr;
};

TEST_F(Events, TheWindowIsActivatedWhenItOpens) {
    // A window can be activated more than once while it opens, so the count is only a lower bound.
    EXPECT_GE(w->activations, 1);
}

TEST_F(Events, FocusMovesRaiseLoseFocusModifiedAndGetFocus) {
    auto* sle = w->control<QLineEdit>(QStringLiteral("sle_email"));
    auto* mle = w->control<QPlainTextEdit>(QStringLiteral("mle_msg"));
    sle->setFocus();
    // Cleared after the first setFocus, so that sle_email's own getfocus stays out of the
    // comparison below.
    w->log.clear();
    QTest::keyClicks(sle, QStringLiteral("ann@guest.example"));
    mle->setFocus();
    QTest::keyClicks(mle, QStringLiteral("Hello"));
    sle->setFocus();
    // Modified comes once, as the field is left, and not for each key: the 17 characters typed
    // into sle_email give one line, just before its losefocus. Coming back to sle_email without
    // typing adds only getfocus.
    EXPECT_EQ(w->log, QStringList({"sle_email modified", "sle_email losefocus", "mle_msg getfocus",
                                   "mle_msg modified", "mle_msg losefocus", "sle_email getfocus"}));
}

TEST_F(Events, StaticTextsTakeClicksAndDoubleClicks) {
    auto* st = w->control<QLabel>(QStringLiteral("st_welcome"));
    QTest::mouseClick(st, Qt::LeftButton);
    QTest::mouseDClick(st, Qt::LeftButton);
    EXPECT_TRUE(w->log.contains("st_welcome clicked"));
    EXPECT_TRUE(w->log.contains("st_welcome doubleclicked"));
}

TEST_F(Events, EditMasksTakeOnlyWhatTheirMaskAllows) {
    auto* zoom = w->control<QLineEdit>(QStringLiteral("em_zoom"));
    EXPECT_EQ(zoom->text(), "100");
    // The initial "100" already fills the three places of the mask, so it has to go before typing.
    zoom->clear();
    QTest::keyClicks(zoom, QStringLiteral("3a05x7"));
    // From "3a05x7" the letters are refused, 3, 0 and 5 fill "###", and the 7 finds no place left.
    EXPECT_EQ(zoom->text(), "305");
    auto* date = w->control<QLineEdit>(QStringLiteral("em_date"));
    QTest::keyClicks(date, QStringLiteral("12ab2026"));
    // The slash of "##/####" is part of the field's text, so it is taken out before comparing: 12
    // and 2026 remain, and "ab" was refused.
    EXPECT_EQ(date->text().remove(QLatin1Char('/')), "122026");
}

TEST_F(Events, EnterInAFieldReachesTheWindowKeyHandler) {
    auto* sle = w->control<QLineEdit>(QStringLiteral("sle_email"));
    sle->setFocus();
    QTest::keyClick(sle, Qt::Key_Return);
    EXPECT_TRUE(w->log.contains("search"));
}

TEST_F(Events, AFailingTriggeredHandlerEndsItsCallerWithOneBox) {
    // Announced before the click, because click() runs the handlers before it returns.
    messages.expect(QStringLiteral("Application Error"));
    w->control<QPushButton>(QStringLiteral("cb_nested"))->click();
    // "nested end" is missing because the exception from ue_fail leaves through triggerevent and
    // ends the calling handler too.
    EXPECT_EQ(w->log.filter("nested"), QStringList({"nested start"}));
    EXPECT_EQ(messages.shown().size(), 1u);
}
