// The program's side of the one-click test (one_click_test.cpp): logged on, with the case's
// window open, it says where the buttons are, every box it shows, and what the database holds
// once the clicks are spent.
#include "runtime/ui/typeahead.h"
#include "tests/journeys/one_click_desk.h"
#include "tests/support/childlines.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

using namespace one_click;

// Counts the mouse buttons let go that the X server gave the program, whichever window they
// went to and whether or not the program took them: Qt reads the mouse through the X input
// extension, whose events come as generic ones.
class Releases : public QAbstractNativeEventFilter {
public:
    Releases() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        const char name[] = "XInputExtension";
        if (c)
            if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
                    c, xcb_query_extension(c, sizeof name - 1, name), nullptr)) {
                input_ = reply->major_opcode;
                free(reply);
            }
        qApp->installNativeEventFilter(this);
    }
    ~Releases() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_BUTTON_RELEASE)
            ++count;
        constexpr uint16_t kInputButtonRelease = 5;
        if (auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(e);
            kind == XCB_GE_GENERIC && ge->extension == input_ &&
            ge->event_type == kInputButtonRelease)
            ++count;
        return false;
    }
    int count = 0;

private:
    uint8_t input_ = 0;
};

// Keeps every message box and every window that waits for an answer shown, in order.
class Boxes : public QObject {
public:
    Boxes() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Where each click went, for a failure's log.
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::MouseButtonDblClick) &&
            watched->isWidgetType()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            clicks << QStringLiteral("%1 on %2 at %3 %4")
                          .arg(event->type() == QEvent::MouseButtonRelease ? "release" : "press")
                          .arg(watched->objectName().isEmpty()
                                   ? QLatin1String(watched->metaObject()->className())
                                   : watched->objectName())
                          .arg(at.x())
                          .arg(at.y());
        }
        if (event->type() != QEvent::Show)
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            shown << box->windowTitle() + QLatin1Char('|') +
                         box->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        else if (auto* w = qobject_cast<rt::Window*>(watched);
                 w && w->windowType() == rt::WindowType::Response)
            shown << QStringLiteral("window|") + w->className();
        return false;
    }
    QStringList shown;
    QStringList clicks;
};

// The program as OneClick starts it, logged on, with the case's window open; it says where
// the buttons are, each box as it shows, and, once the clicks are spent and the program is
// back at rest, what the database holds.
TEST_F(OneClickDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by OneClick in a process of its own, on an X display";
    const QStringList setup = words(qEnvironmentVariable(kCase));
    ASSERT_EQ(setup.size(), 5);
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    Ready r;
    if (setup[0] == QLatin1String("reservations"))
        reservations(r);
    else if (setup[0] == QLatin1String("detailsave"))
        detailSave(r);
    else if (setup[0] == QLatin1String("reservationadd"))
        reservationAdd(r);
    else if (setup[0] == QLatin1String("agents"))
        agents(r);
    else if (setup[0] == QLatin1String("cards"))
        cards(r);
    else if (setup[0] == QLatin1String("discounts"))
        discounts(r);
    else if (setup[0] == QLatin1String("rooms"))
        rooms(r);
    else if (setup[0] == QLatin1String("payments"))
        payments(r);
    else if (setup[0] == QLatin1String("charges"))
        charges(r, ChargeStep::Delete);
    else if (setup[0] == QLatin1String("chargewithoutservice"))
        charges(r, ChargeStep::SaveWithoutService);
    else if (setup[0] == QLatin1String("agentadd"))
        addAndSave(r, "pb_agents", "w_agents", "cb_add", "cb_update", QStringLiteral("agents_tb"),
                   QStringLiteral("name"));
    else if (setup[0] == QLatin1String("rateadd"))
        addAndSave(r, "pb_rate_parameters", "w_rate_parameters", "cb_rate_add", "cb_rate_update",
                   QStringLiteral("rate_type_tb"), QStringLiteral("rate_type"));
    else if (setup[0] == QLatin1String("roomadd"))
        addAndSave(r, "pb_rooms", "w_rooms", "cb_add", "cb_update", QStringLiteral("rooms_tb"),
                   QStringLiteral("room_number"));
    else if (setup[0] == QLatin1String("chargeadd"))
        charges(r, ChargeStep::AddTyped);
    else if (setup[0] == QLatin1String("housekeepingexport"))
        exportOver(r, "pb_housekeeping", "w_housekeeping");
    else if (setup[0] == QLatin1String("housekeepingprint"))
        housekeepingPrint(r);
    else if (setup[0] == QLatin1String("checkoutsexport"))
        exportOver(r, "pb_checkouts", "w_checkout");
    else if (setup[0] == QLatin1String("statementzoom"))
        statementZoom(r, setup[1].toInt());
    ASSERT_TRUE(r.window && r.first && r.state) << "no set-up " << setup[0].toStdString();
    const int releases = setup[2].toInt();
    const int keys = setup[3].toInt();
    const bool later = setup[4] == QLatin1String("1");
    ShownBoxes shownBoxes;
    const Releases released;
    const KeysRead keysRead;
    Boxes boxes;
    bool ready = false, done = false, atRest = false;
    int level = 0, told = 0, toldClicks = 0, rest = 0;
    ChildSays desk(kSaid, [&] {
        QStringList now;
        if (!ready) {
            if (!r.window->isActiveWindow())
                return now;
            ready = true;
            level = QThread::currentThread()->loopLevel();
            now << QStringLiteral("first at ") + middleOf(r.first);
            if (r.second)
                now << QStringLiteral("second at ") + middleOf(r.second);
            now << QStringLiteral("expect box ") + r.box
                << QStringLiteral("expect state ") + r.expected << QStringLiteral("ready");
            return now;
        }
        // Every box is told as it shows; the Enter typed for it waits for it to have the
        // keyboard, as keys typed ahead do.
        while (told < boxes.shown.size())
            now << QStringLiteral("box: ") + boxes.shown[told++];
        while (toldClicks < boxes.clicks.size())
            now << QStringLiteral("mouse: ") + boxes.clicks[toldClicks++];
        // At rest: every click read, no box up, no handler running; twice in a row, so that
        // what a handler left to do at once is done.
        const bool still = released.count >= releases && !QApplication::activeModalWidget() &&
                           told == boxes.shown.size() && !rt::TypeAhead::keysWait() &&
                           QThread::currentThread()->loopLevel() == level;
        rest = still ? rest + 1 : 0;
        // Keys typed once the clicks are spent wait for the program to be at rest.
        if (rest >= 2 && later && !atRest) {
            atRest = true;
            now << QStringLiteral("at rest");
        }
        if (rest >= 2 && keysRead.count() >= keys && !done) {
            done = true;
            now << QStringLiteral("done: ") + r.state();
        }
        return now;
    });
    desk.run();
}

} // namespace
