#include "runtime/filedialog.h"
#include "runtime/ui/onepress.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/userinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using rt::ControlKind;
using rt::Event;

// Save makes way for Delete in its place, as the reservation window's button bars do, and puts
// the keyboard on the name; Other stays; a static text hears clicks and double clicks; a double
// click on the row makes way for a date field in its place; Step and the stepping text take
// one step each press.
class w_test_one_press : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::PictureButton,
         .name = "pb_save",
         .width = 300,
         .height = 100,
         .text = "Save",
         .tabOrder = 10},
        {.kind = ControlKind::PictureButton,
         .name = "pb_delete",
         .width = 300,
         .height = 100,
         .text = "Delete",
         .tabOrder = 20,
         .visible = false},
        {.kind = ControlKind::CommandButton,
         .name = "cb_other",
         .x = 600,
         .width = 300,
         .height = 100,
         .text = "Other",
         .tabOrder = 30},
        {.kind = ControlKind::StaticText,
         .name = "st_note",
         .y = 300,
         .width = 600,
         .height = 100,
         .text = "Note"},
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_name",
         .x = 600,
         .y = 300,
         .width = 300,
         .height = 100,
         .tabOrder = 40},
        {.kind = ControlKind::StaticText,
         .name = "st_row",
         .y = 450,
         .width = 600,
         .height = 100,
         .text = "Row"},
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_date",
         .y = 450,
         .width = 600,
         .height = 100,
         .text = "12/17/2026",
         .tabOrder = 50,
         .visible = false},
        {.kind = ControlKind::PictureButton,
         .name = "pb_step",
         .y = 600,
         .width = 300,
         .height = 100,
         .text = "More >",
         .tabOrder = 60,
         .steps = true},
        {.kind = ControlKind::StaticText,
         .name = "st_step",
         .x = 600,
         .y = 600,
         .width = 300,
         .height = 100,
         .text = ">",
         .steps = true},
    };
    void create() override {
        createControls(kControls);
        on(QStringLiteral("pb_save"), Event::Clicked, [this] {
            ++pressed["save"];
            control(QStringLiteral("pb_save"))->hide();
            control(QStringLiteral("pb_delete"))->show();
            control(QStringLiteral("sle_name"))->setFocus();
        });
        on(QStringLiteral("pb_delete"), Event::Clicked, [this] { ++pressed["delete"]; });
        on(QStringLiteral("cb_other"), Event::Clicked, [this] { ++pressed["other"]; });
        on(QStringLiteral("st_note"), Event::Clicked, [this] { ++pressed["note"]; });
        on(QStringLiteral("st_note"), Event::DoubleClicked, [this] { ++pressed["double"]; });
        on(QStringLiteral("st_row"), Event::Clicked, [this] { ++pressed["row"]; });
        on(QStringLiteral("st_row"), Event::DoubleClicked, [this] {
            ++pressed["opened"];
            control(QStringLiteral("st_row"))->hide();
            control(QStringLiteral("sle_date"))->show();
            control(QStringLiteral("sle_name"))->setFocus();
        });
        on(QStringLiteral("pb_step"), Event::Clicked, [this] { ++pressed["step"]; });
        on(QStringLiteral("st_step"), Event::Clicked, [this] { ++pressed["text step"]; });
        resize(1000, 800);
    }
    std::map<std::string, int> pressed;
};
RT_REGISTER_WINDOW(w_test_one_press);

struct PressCase {
    const char* name;
    const char* control;
    std::vector<int> at; // when each click is made, in ms after the first
    std::map<std::string, int> pressed;
    const char* keyboard;    // the control with the keyboard afterwards
    bool keyBetween = false; // a key typed after each click
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class OnePressTest : public UiTest, public testing::WithParamInterface<PressCase> {};

// Clicks made through the window system's path, stamped with the times the case gives: a
// double or triple click on a button is one press, and a later click of it another; a click
// refused takes nothing, not even the keyboard; every click on a stepping control steps.
TEST_P(OnePressTest, ClicksAreToldApartByTheirTimes) {
    auto* w = static_cast<w_test_one_press*>(rt::open(QStringLiteral("w_test_one_press")));
    ASSERT_NE(w, nullptr);
    QWidget* c = w->control(QString::fromLatin1(GetParam().control));
    ASSERT_NE(c, nullptr);
    input::clicksStamped(c, GetParam().at, [] {
        flush();
        if (GetParam().keyBetween)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    });
    EXPECT_EQ(w->pressed, GetParam().pressed);
    QWidget* keyboard = w->focusWidget();
    EXPECT_EQ((keyboard ? keyboard->objectName() : QString()).toStdString(), GetParam().keyboard);
    // Nothing of the date shown in the row's place is taken: no text selected.
    EXPECT_FALSE(w->control<QLineEdit>(QStringLiteral("sle_date"))->hasSelectedText());
}

// A name's completions show; a double click on the button beside it: the first click only
// closes them, and the second presses the button.
TEST_F(UiTest, ADoubleClickBesideOpenCompletionsPressesOnce) {
    rt::OnePress::install();
    QWidget top;
    auto* name = new QLineEdit(&top);
    auto* open = new QPushButton(QStringLiteral("Open"), &top);
    name->setGeometry(10, 10, 200, 30);
    open->setGeometry(300, 10, 100, 30);
    auto* completer = new QCompleter(QStringList{"alpha.clx", "alpine.clx"}, name);
    name->setCompleter(completer);
    int pressed = 0;
    QObject::connect(open, &QPushButton::clicked, [&pressed] { ++pressed; });
    top.resize(500, 300);
    top.show();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("al"));
    flush();
    ASSERT_TRUE(completer->popup()->isVisible());
    input::clicksStamped(open, {0, 150}, [] { flush(); });
    EXPECT_FALSE(completer->popup()->isVisible());
    EXPECT_EQ(pressed, 1);
}

struct ArrowCase {
    const char* name;
    std::vector<const char*> before; // arrows clicked once each, well apart
    const char* arrow;               // then clicked twice, 250 ms apart
    const char* folder;              // where the dialog is then, under the data folder
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.name;
}

class FileDialogArrows : public UiTest, public testing::WithParamInterface<ArrowCase> {};

// The file dialog opened in a/b/c/d: two quick clicks on one of its arrows are two steps.
TEST_P(FileDialogArrows, TwoQuickClicksAreTwoFolders) {
    const ArrowCase& c = GetParam();
    rt::OnePress::install();
    ASSERT_TRUE(QDir(dataPath(".")).mkpath("a/b/c/d"));
    input::Attended attended;
    QString shown;
    input::whenDialog(QStringLiteral("Arrows"), [&c, &shown](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        auto arrow = [files](const char* name) {
            auto* b = files->findChild<QAbstractButton*>(QLatin1String(name));
            EXPECT_NE(b, nullptr) << name;
            EXPECT_TRUE(b && input::waitFor([b] { return b->isEnabled(); })) << name;
            return b;
        };
        for (const char* name : c.before) {
            if (QAbstractButton* b = arrow(name))
                input::clicksStamped(b, {0}, [] { flush(); });
        }
        if (QAbstractButton* b = arrow(c.arrow))
            input::clicksStamped(b, {0, 250}, [] { flush(); });
        shown = files->directory().absolutePath();
        auto* buttons = files->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(input::click(buttons->button(QDialogButtonBox::Cancel)));
    });
    EXPECT_EQ(rt::FileDialogPath(nullptr, QStringLiteral("Arrows"), dataPath("a/b/c/d"), QString(),
                                 false),
              QString());
    EXPECT_EQ(shown.toStdString(),
              QDir(dataPath(QString::fromLatin1(c.folder))).absolutePath().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, FileDialogArrows,
    testing::Values(
        ArrowCase{"ParentClimbsTwo", {}, "toParentButton", "a/b"},
        ArrowCase{"BackGoesTwoBack", {"toParentButton", "toParentButton"}, "backButton", "a/b/c/d"},
        ArrowCase{"ForwardGoesTwoOn",
                  {"toParentButton", "toParentButton", "backButton", "backButton"},
                  "forwardButton",
                  "a/b"}),
    [](const testing::TestParamInfo<ArrowCase>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Clicks, OnePressTest,
    testing::Values(
        PressCase{"DoubleClickIsOnePress", "cb_other", {0, 150}, {{"other", 1}}, "cb_other"},
        PressCase{"TripleClickIsOnePress", "cb_other", {0, 150, 300}, {{"other", 1}}, "cb_other"},
        PressCase{"TwoClicksApartAreTwo", "cb_other", {0, 1500}, {{"other", 2}}, "cb_other"},
        // The second click lands on the button the first one's handler put there, and leaves
        // the keyboard where that handler put it.
        PressCase{"DoubleClickNeverPressesWhatTheFirstShowed",
                  "pb_save",
                  {0, 150},
                  {{"save", 1}},
                  "sle_name"},
        PressCase{"TripleClickNeverPressesWhatTheFirstShowed",
                  "pb_save",
                  {0, 150, 300},
                  {{"save", 1}},
                  "sle_name"},
        PressCase{"AClickAfterwardsPressesIt",
                  "pb_save",
                  {0, 1500},
                  {{"save", 1}, {"delete", 1}},
                  "pb_delete"},
        // A key typed between them (Escape at the box the first one brought) makes them two.
        PressCase{"AKeyBetweenMakesTwoClicks",
                  "pb_save",
                  {0, 150},
                  {{"save", 1}, {"delete", 1}},
                  "pb_delete",
                  true},
        PressCase{"AStaticTextHearsAClickThenADoubleClick",
                  "st_note",
                  {0, 150},
                  {{"note", 1}, {"double", 1}},
                  "pb_save"},
        // The third click lands on the field the double click opened in the row's place.
        PressCase{"TripleClickOnARowLeavesTheFieldItOpened",
                  "st_row",
                  {0, 150, 300},
                  {{"row", 1}, {"opened", 1}},
                  "sle_name"},
        PressCase{"EveryQuickClickOnAStepIsAStep",
                  "pb_step",
                  {0, 250, 520, 800},
                  {{"step", 4}},
                  "pb_step"},
        PressCase{"EveryQuickClickOnAStepTextIsAStep",
                  "st_step",
                  {0, 150, 300},
                  {{"text step", 3}},
                  "pb_save"}),
    [](const testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

} // namespace
