/*
 * Checks who gets a key press: the window that asked for it through takeKeys, or the control that
 * has the focus. One window class, KeyWindow, is registered under three names, each with a
 * different set of taken keys, and records what reaches its key handler. The tests open a window
 * by name, send keys to a control, then compare the recorded list with the control's row or cursor
 * position. A taken key must show up in the list and leave the control unmoved.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"

#include <QLineEdit>
#include <QTest>

namespace {

using rt::ControlKind;

// The dw_rows control refers to this object by name in its className. The query is not run here:
// create() inserts the rows itself.
RT_DATAOBJECT(d_test_key_rows) {
    rt::DataObjectDef d("d_test_key_rows");
    d.select("SELECT name FROM key_rows");
    d.column("name", rt::ColumnType::text(20)).at(0, 0, 600, 64);
    return d;
}

constexpr rt::ControlDef kKeyControls[] = {
    {.kind = ControlKind::DataWindow,
     .name = "dw_rows",
     .width = 1200,
     .height = 600,
     .tabOrder = 10,
     .className = "d_test_key_rows"},
    {.kind = ControlKind::EditMask,
     .name = "em_code",
     .y = 700,
     .width = 600,
     .height = 92,
     .tabOrder = 20,
     .mask = "XXXXXX"},
    {.kind = ControlKind::SingleLineEdit,
     .name = "sle_name",
     .y = 800,
     .width = 600,
     .height = 92,
     .tabOrder = 30},
};

// ByKind takes keys from every control of a kind, ListByName from the one control called dw_rows.
enum class Taking { Nothing, ByKind, ListByName };

// Records the keys its key handler gets; `taking` says which keys it takes.
class KeyWindow : public rt::Window {
public:
    explicit KeyWindow(Taking taking) : taking_(taking) {}
    void create() override {
        // The controls have to exist before dw_rows can be looked up below.
        createControls(kKeyControls);
        if (taking_ == Taking::ByKind) {
            takeKeys(ControlKind::DataWindow, {rt::KeyUpArrow, rt::KeyDownArrow});
            takeKeys(ControlKind::EditMask, {rt::KeyLeftArrow, rt::KeyRightArrow});
        } else if (taking_ == Taking::ListByName) {
            takeKeys(QStringLiteral("dw_rows"), {rt::KeyDownArrow});
        }
        auto* dw = control<rt::DataWindow>("dw_rows");
        // insertrow(0) appends and returns the new row's number, which setitem then fills.
        for (const char* name : {"first", "second", "third"})
            dw->setitem(dw->insertrow(0), 1, QString::fromLatin1(name));
        // Rows count from 1. Starting on the first, an arrow down left to the list shows as row 2.
        dw->setrow(1);
    }
    void key(int key, int) override { keys << key; }
    // In order of arrival and with repeats, so a key delivered twice fails the comparison.
    QList<int> keys;

private:
    Taking taking_;
};

// Windows are opened by class name with no arguments, so each choice of keys needs a class of its
// own.
class w_test_keys_taken : public KeyWindow {
public:
    w_test_keys_taken() : KeyWindow(Taking::ByKind) {}
};
RT_REGISTER_WINDOW(w_test_keys_taken);

class w_test_keys_left : public KeyWindow {
public:
    w_test_keys_left() : KeyWindow(Taking::Nothing) {}
};
RT_REGISTER_WINDOW(w_test_keys_left);

class w_test_keys_named : public KeyWindow {
public:
    w_test_keys_named() : KeyWindow(Taking::ListByName) {}
};
RT_REGISTER_WINDOW(w_test_keys_named);

} // namespace

class KeyRoute : public UiTest {
protected:
    // Null when the window did not open or is not a KeyWindow; callers assert on it before use.
    KeyWindow* openWindow(const char* name) {
        auto* w = dynamic_cast<KeyWindow*>(rt::open(QString::fromLatin1(name)));
        flush();
        return w;
    }
};

TEST_F(KeyRoute, ArrowsInAListGoToTheWindowOnceAndNotToTheList) {
    KeyWindow* w = openWindow("w_test_keys_taken");
    ASSERT_NE(w, nullptr);
    auto* dw = w->control<rt::DataWindow>("dw_rows");
    dw->setFocus();
    QTest::keyClick(dw, Qt::Key_Down);
    QTest::keyClick(dw, Qt::Key_Up);
    EXPECT_EQ(w->keys, QList<int>({rt::KeyDownArrow, rt::KeyUpArrow}));
    EXPECT_EQ(dw->getrow(), 1);
}

// Typing AB leaves the cursor at 2, and it stays there because the window takes both arrows. The
// plain edit is of a kind not listed: its Left moves the cursor from 2 to 1 and is not recorded.
TEST_F(KeyRoute, KeysNotListedStayWithTheControl) {
    KeyWindow* w = openWindow("w_test_keys_taken");
    ASSERT_NE(w, nullptr);
    auto* em = w->control<QLineEdit>("em_code");
    em->setFocus();
    QTest::keyClicks(em, "AB");
    QTest::keyClick(em, Qt::Key_Left);
    QTest::keyClick(em, Qt::Key_Right);
    auto* sle = w->control<QLineEdit>("sle_name");
    sle->setFocus();
    QTest::keyClicks(sle, "xy");
    QTest::keyClick(sle, Qt::Key_Left);
    EXPECT_EQ(w->keys, QList<int>({rt::KeyLeftArrow, rt::KeyRightArrow}));
    EXPECT_EQ(em->cursorPosition(), 2);
    EXPECT_EQ(sle->cursorPosition(), 1);
    EXPECT_EQ(sle->text(), QStringLiteral("xy"));
}

// Keys that were not asked for do not reach the window's handler at all.
TEST_F(KeyRoute, AWindowThatTakesNothingLeavesTheArrowsToTheList) {
    KeyWindow* w = openWindow("w_test_keys_left");
    ASSERT_NE(w, nullptr);
    auto* dw = w->control<rt::DataWindow>("dw_rows");
    dw->setFocus();
    QTest::keyClick(dw, Qt::Key_Down);
    EXPECT_TRUE(w->keys.isEmpty());
    EXPECT_EQ(dw->getrow(), 2);
}

// Down is taken, so the row stays 1; End is not listed and moves the list to row 3. Left in
// em_code moves its cursor from 2 to 1, as only dw_rows was named.
TEST_F(KeyRoute, AControlNamedTakesOnlyItsListedKeys) {
    KeyWindow* w = openWindow("w_test_keys_named");
    ASSERT_NE(w, nullptr);
    auto* dw = w->control<rt::DataWindow>("dw_rows");
    dw->setFocus();
    QTest::keyClick(dw, Qt::Key_Down);
    EXPECT_EQ(dw->getrow(), 1);
    QTest::keyClick(dw, Qt::Key_End);
    EXPECT_EQ(dw->getrow(), 3);
    auto* em = w->control<QLineEdit>("em_code");
    em->setFocus();
    QTest::keyClicks(em, "AB");
    QTest::keyClick(em, Qt::Key_Left);
    EXPECT_EQ(em->cursorPosition(), 1);
    EXPECT_EQ(w->keys, QList<int>({rt::KeyDownArrow}));
}
