#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Letters and digits a window's key handler heard, in order.
QString heard(int code) {
    return code >= rt::Key0 && code < rt::KeyA + 26 ? QString(QChar(code)) : QString();
}

// What the window opened by O does once it has shown.
enum class Then { Nothing, ShowsANote, Closes, NeverGetsTheKeyboard };
Then then = Then::Nothing;
// The note it shows, a window of its own (a message).
QLineEdit* note = nullptr;

// The window below: O opens the next one; every other key it hears is noted.
class w_ta_below : public rt::Window {
public:
    void key(int code, int) override {
        if (rt::keydown(rt::keyLetter('O')))
            rt::open(QStringLiteral("w_ta_opened"));
        else
            keys += heard(code);
    }
    QString keys;
};
RT_REGISTER_WINDOW(w_ta_below);

// Stands for a window system that never hands the window the keyboard.
class NoKeyboard : public QObject {
public:
    explicit NoKeyboard(QWidget* w) : QObject(w), window_(w) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        return watched == window_ && e->type() == QEvent::WindowActivate;
    }

private:
    QWidget* window_;
};

class w_ta_opened : public rt::Window {
public:
    void create() override {
        on(QStringLiteral("ue_close"), [this] { rt::close(this); });
        // Posted, so that it goes before the filter that keeps the keys.
        on(QStringLiteral("ue_no_keyboard"),
           [this] { qApp->installEventFilter(new NoKeyboard(this)); });
        on(QStringLiteral("ue_note"), [] {
            note->show();
            QApplication::setActiveWindow(note);
        });
    }
    void open() override {
        if (then == Then::ShowsANote)
            postevent(QStringLiteral("ue_note"));
        else if (then == Then::Closes)
            postevent(QStringLiteral("ue_close"));
        else if (then == Then::NeverGetsTheKeyboard)
            postevent(QStringLiteral("ue_no_keyboard"));
    }
    void key(int code, int) override { keys += heard(code); }
    QString keys;
};
RT_REGISTER_WINDOW(w_ta_opened);

class TypeAheadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        then = Then::Nothing;
        below = static_cast<w_ta_below*>(rt::open(QStringLiteral("w_ta_below")));
        ASSERT_NE(below, nullptr);
        ASSERT_TRUE(input::waitFor([this] { return below->isActiveWindow(); }));
    }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        UiTest::TearDown();
    }
    static w_ta_opened* opened() {
        return static_cast<w_ta_opened*>(
            rt::WindowRegistry::instance(QStringLiteral("w_ta_opened")));
    }
    // Typed ahead at the window below: it has the keyboard, though none of its controls.
    bool typeAhead(const char* keys) {
        return input::typeAhead(QString::fromLatin1(keys), [this] { return below; });
    }
    w_ta_below* below = nullptr;
};

// Keys typed after the key that opens a window, before it has the keyboard, are its own
// once it has it, in the order typed.
TEST_F(TypeAheadTest, KeysTypedAheadReachTheOpenedWindowInOrder) {
    ASSERT_TRUE(typeAhead("O12AB"));
    ASSERT_NE(opened(), nullptr);
    ASSERT_TRUE(input::waitFor([] { return opened()->isActiveWindow(); }));
    input::settle();
    EXPECT_EQ(opened()->keys, "12AB");
    EXPECT_EQ(below->keys, "");
}

// A window shown after the opened one that takes the keyboard first (a message) takes the
// keys typed ahead.
TEST_F(TypeAheadTest, AWindowShownAfterItThatTakesTheKeyboardFirstTakesThem) {
    QLineEdit shown;
    note = &shown;
    then = Then::ShowsANote;
    ASSERT_TRUE(typeAhead("O12ab"));
    input::settle();
    EXPECT_EQ(shown.text(), "12ab");
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->keys, "");
    EXPECT_EQ(below->keys, "");
    note = nullptr;
}

// With no window manager a window is handed the keyboard only once it has shown: the
// window below, shown before the opened one and handed the keyboard after the keys were
// typed, leaves them to the opened window.
TEST_F(TypeAheadTest, TheWindowBelowHandedTheKeyboardLateLeavesThemWaiting) {
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(input::waitFor([&elsewhere] { return elsewhere.isActiveWindow(); }));
    below->activateWindow();
    ASSERT_TRUE(typeAhead("O12AB"));
    ASSERT_NE(opened(), nullptr);
    ASSERT_TRUE(input::waitFor([] { return opened()->isActiveWindow(); }));
    input::settle();
    EXPECT_EQ(opened()->keys, "12AB");
    EXPECT_EQ(below->keys, "");
    EXPECT_EQ(elsewhere.text(), "");
}

// The opened window closes before it has the keyboard: the keys typed for it go to the
// window below, in order, as they would with no window on its way.
TEST_F(TypeAheadTest, AWindowClosedBeforeItHasTheKeyboardLeavesTheKeysToTheOneBelow) {
    then = Then::Closes;
    ASSERT_TRUE(typeAhead("O12AB"));
    input::settle();
    EXPECT_EQ(opened(), nullptr);
    EXPECT_EQ(below->keys, "12AB");
    ASSERT_TRUE(typeAhead("C"));
    EXPECT_EQ(below->keys, "12ABC");
}

// A window the window system never hands the keyboard gets the keys all the same once the
// wait for it is over; keys typed after that go where they are typed.
TEST_F(TypeAheadTest, AWindowNeverGivenTheKeyboardGetsThemAfterTheWait) {
    then = Then::NeverGetsTheKeyboard;
    ASSERT_TRUE(typeAhead("O12AB"));
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->keys, "");
    EXPECT_TRUE(input::waitFor([] { return opened()->keys == "12AB"; }, 10));
    EXPECT_EQ(below->keys, "");
}

} // namespace
