/*
 * Checks how an application object comes to its end: at once by halt, by way of its close handler
 * through haltClose, or after the last window has closed or none was opened. TestApp and the two
 * windows append to one shared list, so a test compares the whole sequence of handlers, order
 * included. A halt or haltClose has taken effect when it returns, while an end that follows from
 * having no window left shows only after flush().
 */
#include "runtime/ui/application.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"

#include <QPushButton>

namespace {

// The calls the application object saw, in order.
QStringList calls;

class TestApp : public rt::Application {
public:
    TestApp() {
        setEndHandler([] { calls << "end"; });
    }
    void open(const QString& commandline) override {
        calls << "open " + commandline;
        if (openWindow)
            rt::open(QStringLiteral("w_app_first"));
    }
    // Logs failedStart as it stands when the handler runs, as 0 or 1, so the list tells whether
    // the flag was set in time. The halt from inside the handler must still give a single "end".
    void close() override {
        calls << QStringLiteral("close handler, failed start: %1").arg(failedStart);
        rt::halt();
    }
    bool openWindow = true;
    bool failedStart = false;
};

// File-wide so that cb_refuse's handler can reach it; it points at an object only between SetUp
// and TearDown.
TestApp* app = nullptr;

class w_app_first : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = rt::ControlKind::CommandButton, .name = "cb_ok", .text = "OK"},
        {.kind = rt::ControlKind::CommandButton, .name = "cb_refuse", .text = "Refuse"},
    };
    void create() override {
        createControls(kControls);
        // Like a logon: open the next window, then close this one.
        on("cb_ok", rt::Event::Clicked, [this] {
            rt::open(QStringLiteral("w_app_second"));
            rt::close(this);
        });
        // Like a refused logon: close, record the failure, end through the close handler.
        on("cb_refuse", rt::Event::Clicked, [this] {
            rt::close(this);
            // Set after the close and before haltClose: closing the last window must not run the
            // close handler at once, or it would log 0.
            app->failedStart = true;
            rt::haltClose();
        });
    }
    int close() override {
        calls << "w_app_first closed";
        return 0;
    }
};
RT_REGISTER_WINDOW(w_app_first);

class w_app_second : public rt::Window {
public:
    int close() override {
        calls << "w_app_second closed";
        return 0;
    }
};
RT_REGISTER_WINDOW(w_app_second);

} // namespace

class Ending : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        calls.clear();
        app = new TestApp;
    }
    void TearDown() override {
        // The base teardown runs while the application object still exists.
        UiTest::TearDown();
        delete app;
        app = nullptr;
    }
};

TEST_F(Ending, HaltEndsAtOnceWithoutTheCloseHandler) {
    app->start(QStringLiteral("-x"));
    rt::Window* w = rt::find<rt::Window>(QStringLiteral("w_app_first"));
    ASSERT_NE(w, nullptr);
    rt::halt();
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(calls, QStringList({"open -x", "end"})) << "no window close handler either";
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_app_first")));
    EXPECT_EQ(rt::open(QStringLiteral("w_app_second")), nullptr) << "nothing opens after the end";
}

// start() without a command line logs "open " with its trailing space.
TEST_F(Ending, HaltCloseRunsTheCloseHandlerFirst) {
    app->start();
    rt::haltClose();
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(calls, QStringList({"open ", "close handler, failed start: 0", "end"}));
    rt::haltClose();
    EXPECT_EQ(calls.size(), 3) << "ending twice does nothing";
}

TEST_F(Ending, ClosingTheLastWindowEndsThroughTheCloseHandler) {
    app->start();
    rt::close(rt::find<rt::Window>(QStringLiteral("w_app_first")));
    EXPECT_FALSE(app->ended()) << "only once the handler has finished";
    flush();
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(calls, QStringList(
                         {"open ", "w_app_first closed", "close handler, failed start: 0", "end"}));
}

TEST_F(Ending, OpeningTheNextWindowBeforeClosingKeepsTheApplicationRunning) {
    app->start();
    rt::find<rt::Window>(QStringLiteral("w_app_first"))
        ->control<QPushButton>(QStringLiteral("cb_ok"))
        ->click();
    flush();
    // The second window was open before the first closed, so there was never a moment without one.
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_app_second")));
    rt::close(rt::find<rt::Window>(QStringLiteral("w_app_second")));
    flush();
    EXPECT_TRUE(app->ended());
}

TEST_F(Ending, AHandlerThatClosesTheLastWindowEndsItsOwnWay) {
    app->start();
    rt::find<rt::Window>(QStringLiteral("w_app_first"))
        ->control<QPushButton>(QStringLiteral("cb_refuse"))
        ->click();
    flush();
    // Both the closed last window and haltClose lead to the close handler; the exact list shows
    // that it ran once.
    EXPECT_EQ(calls, QStringList(
                         {"open ", "w_app_first closed", "close handler, failed start: 1", "end"}));
}

TEST_F(Ending, AnOpenHandlerThatOpensNoWindowEndsThroughTheCloseHandler) {
    // Must be set before start(), whose open handler reads it.
    app->openWindow = false;
    app->start();
    flush();
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(calls, QStringList({"open ", "close handler, failed start: 0", "end"}));
}
