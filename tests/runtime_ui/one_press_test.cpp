#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using rt::ControlKind;
using rt::Event;

// Save makes way for Delete in its place, as the reservation window's button bars do; Other
// stays; a static text hears clicks and double clicks.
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
    };
    void create() override {
        createControls(kControls);
        on(QStringLiteral("pb_save"), Event::Clicked, [this] {
            ++pressed["save"];
            control(QStringLiteral("pb_save"))->hide();
            control(QStringLiteral("pb_delete"))->show();
        });
        on(QStringLiteral("pb_delete"), Event::Clicked, [this] { ++pressed["delete"]; });
        on(QStringLiteral("cb_other"), Event::Clicked, [this] { ++pressed["other"]; });
        on(QStringLiteral("st_note"), Event::Clicked, [this] { ++pressed["note"]; });
        on(QStringLiteral("st_note"), Event::DoubleClicked, [this] { ++pressed["double"]; });
        resize(1000, 600);
    }
    std::map<std::string, int> pressed;
};
RT_REGISTER_WINDOW(w_test_one_press);

struct PressCase {
    const char* name;
    const char* control;
    std::vector<int> at; // when each click is made, in ms after the first
    std::map<std::string, int> pressed;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class OnePressTest : public UiTest, public testing::WithParamInterface<PressCase> {};

// Clicks made through the window system's path, stamped with the times the case gives: a
// double or triple click on a button is one press, and a later click of it another.
TEST_P(OnePressTest, ClicksAreToldApartByTheirTimes) {
    auto* w = static_cast<w_test_one_press*>(rt::open(QStringLiteral("w_test_one_press")));
    ASSERT_NE(w, nullptr);
    QWindow* window = w->windowHandle();
    ASSERT_NE(window, nullptr);
    QWidget* c = w->control(QString::fromLatin1(GetParam().control));
    ASSERT_NE(c, nullptr);
    const QPoint local = window->mapFromGlobal(c->mapToGlobal(c->rect().center()));
    const QPointF global = window->mapToGlobal(local);
    // Far from any click of an earlier case.
    static int clock = 1000000;
    clock += 100000;
    for (int at : GetParam().at) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, clock + at);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, clock + at + 20);
        flush();
    }
    EXPECT_EQ(w->pressed, GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, OnePressTest,
    testing::Values(
        PressCase{"DoubleClickIsOnePress", "cb_other", {0, 150}, {{"other", 1}}},
        PressCase{"TripleClickIsOnePress", "cb_other", {0, 150, 300}, {{"other", 1}}},
        PressCase{"TwoClicksApartAreTwo", "cb_other", {0, 1500}, {{"other", 2}}},
        // The second click lands on the button the first one's handler put there.
        PressCase{"DoubleClickNeverPressesWhatTheFirstShowed", "pb_save", {0, 150}, {{"save", 1}}},
        PressCase{
            "TripleClickNeverPressesWhatTheFirstShowed", "pb_save", {0, 150, 300}, {{"save", 1}}},
        PressCase{"AClickAfterwardsPressesIt", "pb_save", {0, 1500}, {{"save", 1}, {"delete", 1}}},
        PressCase{"AStaticTextHearsAClickThenADoubleClick",
                  "st_note",
                  {0, 150},
                  {{"note", 1}, {"double", 1}}}),
    [](const testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

} // namespace
