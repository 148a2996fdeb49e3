// The program's side of close_while_asking_test.cpp: logged on, with the case's window open, it
// says where the button that asks and the window's close box are, each box and dialog as it
// shows, what the database and the windows hold once the program is at rest again, which
// window has the keyboard, and which window has gone.
#include "runtime/ui/controlfactory.h"
#include "tests/journeys/one_click_desk.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QWindow>

namespace {

using namespace one_click;

class CloseWhileAskingDesk : public OneClickDesk {
protected:
    static QString openOrClosed(const char* className) {
        return QLatin1String(className) + (window(QLatin1String(className))
                                               ? QStringLiteral(" open")
                                               : QStringLiteral(" closed"));
    }

    // The reservation list, its first reservation highlighted; Delete asks, No keeps it.
    void reservationDelete(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(reservations(r));
        const qint64 named =
            datawindow(r.window, "dw_1")->getitemnumber(1, "reservation_number").toLongLong();
        const qint64 all = count("SELECT count(*) FROM reservations_tb");
        r.state = [this, named] {
            return QStringLiteral("%1 named, %2 in all, %3")
                .arg(count("SELECT count(*) FROM reservations_tb WHERE reservation_number = ?",
                           {named}))
                .arg(count("SELECT count(*) FROM reservations_tb"))
                .arg(openOrClosed("w_reservations"));
        };
        r.expected = QStringLiteral("1 named, %1 in all, w_reservations open").arg(all);
        last_ = "w_reservations";
    }

    // A reservation's detail; Save asks its options, Cancel leaves the detail unsaved where
    // it was.
    void detailSaveCancelled(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(detailSave(r));
        const qint64 all = count("SELECT count(*) FROM reservations_tb");
        r.state = [this] {
            rt::Window* res = window(QStringLiteral("w_reservations"));
            auto* tabs = res ? res->findChild<QTabWidget*>() : nullptr;
            return QStringLiteral("%1 in all, w_reservations %2")
                .arg(count("SELECT count(*) FROM reservations_tb"))
                .arg(tabs ? QStringLiteral("on page %1").arg(tabs->currentIndex() + 1)
                          : QStringLiteral("closed"));
        };
        r.expected = QStringLiteral("%1 in all, w_reservations on page 2").arg(all);
        last_ = "w_reservations";
    }

    // Housekeeping's Export over e.xlsx, which stays as it was.
    void exportKept(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(exportOver(r, "pb_housekeeping", "w_housekeeping"));
        r.expected = QStringLiteral("w_housekeeping open, kept");
        last_ = "w_housekeeping";
    }

    // Housekeeping's print window, `button` (Print or Set Up Printer) in it; its dialog
    // cancelled prints nothing. Print closes the print window however it was answered.
    void printWindow(Ready& r, const char* button) {
        rt::Window* housekeeping = openFromFrame("pb_housekeeping", "w_housekeeping");
        ASSERT_NE(housekeeping, nullptr);
        // Clicked as a clerk clicks it, in the window that has the keyboard: the print window
        // hands the keyboard back to the window it was opened over.
        ASSERT_TRUE(
            QTest::qWaitFor([housekeeping] { return housekeeping->isActiveWindow(); }, 60000));
        ASSERT_TRUE(click(housekeeping, "pb_print"));
        rt::Window* print = window("w_print");
        ASSERT_NE(print, nullptr);
        r.window = print;
        r.first = widget(print, QLatin1String(button));
        const QString folder = dataPath(QString());
        r.state = [folder] {
            return QStringLiteral("%1, %2, %3 printed")
                .arg(openOrClosed("w_print"), openOrClosed("w_housekeeping"))
                .arg(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
        };
        const bool printButton = qstrcmp(button, "cb_print") == 0;
        r.expected = printButton ? QStringLiteral("w_print closed, w_housekeeping open, 0 printed")
                                 : QStringLiteral("w_print open, w_housekeeping open, 0 printed");
        last_ = printButton ? "w_housekeeping" : "w_print";
    }

    // Purge with every table checked, a credit card among them that no payment names; No to
    // its warning purges nothing.
    void purge(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(
            insert("INSERT INTO credit_card_tb (credit_card_name) VALUES ('Aab')"));
        ASSERT_EQ(sqlca.commit(), 0);
        rt::Window* w = openFromSetUp("pb_purge", "w_table_purge");
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(click(w, "pb_check_all"));
        ASSERT_TRUE(rt::isChecked(widget(w, "cbx_creditcards")));
        const qint64 cards = count("SELECT count(*) FROM credit_card_tb");
        r.window = w;
        r.first = widget(w, "cb_purge");
        r.state = [this] {
            return QStringLiteral("%1 cards, %2")
                .arg(count("SELECT count(*) FROM credit_card_tb"))
                .arg(openOrClosed("w_table_purge"));
        };
        r.expected = QStringLiteral("%1 cards, w_table_purge open").arg(cards);
        last_ = "w_table_purge";
    }

    // Set Up with a room still without its rate; its Exit asks ROOM RATES, and closes Set Up
    // whatever the answer: No opens no room rates.
    void setUpExit(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(
            insert("UPDATE room_rate_tb SET room_rate = NULL WHERE room_number = "
                   "(SELECT max(room_number) FROM room_rate_tb)"));
        ASSERT_EQ(sqlca.commit(), 0);
        rt::Window* w = openFromFrame("pb_setup", "w_setup");
        ASSERT_NE(w, nullptr);
        r.window = w;
        r.first = widget(w, "cb_close");
        r.state = [] {
            return openOrClosed("w_setup") + QStringLiteral(", ") + openOrClosed("w_room_rates");
        };
        r.expected = QStringLiteral("w_setup closed, w_room_rates closed");
    }

    // The window that closes when asked again once the answer is acted on; empty when the
    // answer closes it.
    QString last_;
};

// Each box, dialog and window that waits for an answer, as the clerk sees it.
QStringList boxesUp() {
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(w))
            shown << box->windowTitle() + QLatin1Char('|') +
                         box->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        else if (qobject_cast<QFileDialog*>(w))
            shown << QStringLiteral("file dialog");
        else if (auto* window = qobject_cast<rt::Window*>(w);
                 window && window->windowType() == rt::WindowType::Response)
            shown << QStringLiteral("window ") + window->className();
        else if (qobject_cast<QDialog*>(w) && w->isModal())
            shown << w->windowTitle();
    }
    return shown;
}

// The program as CloseWhileAsking starts it, logged on, with the case's window open.
TEST_F(CloseWhileAskingDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by CloseWhileAsking in a process of its own, on an X display";
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    const QString setup = qEnvironmentVariable(kCase);
    Ready r;
    if (setup == QLatin1String("reservationdelete"))
        reservationDelete(r);
    else if (setup == QLatin1String("detailsave"))
        detailSaveCancelled(r);
    else if (setup == QLatin1String("export"))
        exportKept(r);
    else if (setup == QLatin1String("print"))
        printWindow(r, "cb_print");
    else if (setup == QLatin1String("printsetup"))
        printWindow(r, "cb_setup");
    else if (setup == QLatin1String("purge"))
        purge(r);
    else if (setup == QLatin1String("setupexit"))
        setUpExit(r);
    ASSERT_TRUE(r.window && r.first && r.state) << "no set-up " << setup.toStdString();
    const QString className = r.window->className();
    ShownBoxes shownBoxes;
    bool ready = false, asked = false;
    int level = 0, rest = 0;
    ChildSays desk(kSaid, [&] {
        QStringList now;
        rt::Window* w = window(className);
        if (!ready) {
            const QString closeBox =
                w && w->isActiveWindow() ? closeBoxAt(w->windowHandle()) : QString();
            if (closeBox.isEmpty())
                return now;
            ready = true;
            level = QThread::currentThread()->loopLevel();
            return now << QStringLiteral("click at ") + middleOf(r.first)
                       << QStringLiteral("close at ") + closeBox
                       << QStringLiteral("expect state ") + r.expected
                       << QStringLiteral("last ") +
                              (last_.isEmpty() ? QStringLiteral("none") : last_)
                       << QStringLiteral("ready");
        }
        for (const QString& box : boxesUp()) {
            asked = true;
            now << QStringLiteral("box: ") + box;
        }
        // At rest, twice in a row, once asked: no box up and no handler running. Only then is
        // the database read, never inside a handler's transaction.
        const bool still = asked && !QApplication::activeModalWidget() &&
                           !QApplication::activePopupWidget() &&
                           QThread::currentThread()->loopLevel() == level;
        rest = still ? rest + 1 : 0;
        if (rest < 2)
            return now;
        now << QStringLiteral("state: ") + r.state();
        if (last_.isEmpty())
            return now;
        rt::Window* last = window(last_);
        if (!last)
            return now << QStringLiteral("gone: ") + last_;
        if (last->isActiveWindow() && QGuiApplication::focusWindow() == last->windowHandle())
            now << QStringLiteral("active: ") + last_;
        return now;
    });
    desk.run();
}

} // namespace
