// The reader's desk of the reading desk tests (reading_desk_writes_test,
// reading_desk_closed_test): this test program in a process of its own, run as an ordinary
// user on the owner's database and driven by clicks and keys that its parent test tells it.
#include "reading_desk_hotel.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/windowlist.h"
#include "runtime/ui/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <iostream>
#include <string>

namespace {

// The reader's desk: says the logon window's title and the boxes shown so far, then on each
// line: "logon ID PASSWORD" types them and clicks OK; "open pb_x N" clicks that button of the
// frame, then tab N of the window it opened (none for 0); "click W C" clicks the control C of
// the open window W ("click W C ROW COLUMN" a cell of its list C); "close" closes the windows over
// the frame by their close boxes; "report W" says what the window W shows; "today DATE" sets the
// desk's clock; "save", "menu", "every" and "read" do what their tests say; "exit" clicks the
// frame's Exit; "quit" ends. Each says what it reached, the boxes shown meanwhile and any statement
// sent that would write to the file.
class ReadingDeskAtWork : public ReadingDeskChild {
protected:
    // A control of `w` by its path: a user object's control as "uo_x/pb_y".
    static QWidget* control(rt::Window* w, const QString& path) {
        QWidget* at = w;
        for (const QString& name : path.split(QLatin1Char('/'))) {
            QWidget* found = nullptr;
            for (QWidget* c : at ? at->findChildren<QWidget*>(name) : QList<QWidget*>())
                if (c->isVisibleTo(w) || !found)
                    found = c;
            at = found;
        }
        return at;
    }
};

TEST_F(ReadingDeskAtWork, Child) {
    if (!takeReadingDeskFolder())
        GTEST_SKIP() << "run by the reading desk tests in a process of its own";
    messages.allow(QString());
    // A window that waits for an answer is closed by its close box once it shows, or
    // answered by the button a save names.
    QStringList answered;
    QString answer;
    rt::WindowRegistry::setResponseHook([&answered, &answer](rt::Window* w) {
        answered << w->className();
        if (QWidget* button = answer.isEmpty() ? nullptr : w->control(answer))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            w->QWidget::close();
    });
    const std::string said = kSaid.toStdString();
    // Every statement sent that would write to the file, whether or not the file took it.
    QStringList writes;
    auto say = [this, &said, &writes](const QString& what) {
        std::cout << said << what.toStdString() << " | boxes ["
                  << messages.log().join(QLatin1Char('|')).simplified().toStdString() << "]";
        if (!writes.isEmpty())
            std::cout << " | writes [" << writes.join(QLatin1Char('|')).toStdString() << "]";
        std::cout << std::endl;
        messages.clear();
        writes.clear();
    };
    // Runs the events until `reached` holds, or a deadline a loaded machine meets.
    auto waitFor = [](const std::function<bool()>& reached) {
        QDeadlineTimer deadline(60000);
        while (!reached() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        flush();
        return reached();
    };
    // The windows open over the frame, after those that were answered.
    auto over = [&answered] {
        QStringList names = answered;
        for (rt::Window* w : rt::WindowRegistry::openWindows())
            if (w->className() != QLatin1String("w_main"))
                names << w->className();
        return names;
    };
    start();
    // The connection's own temporary tables are no write to the file.
    sqlca.onStatement = [&writes](const QString& sql, const std::vector<rt::Value>&) {
        const QString statement = sql.simplified();
        static const QRegularExpression own(
            QStringLiteral("^(SELECT|WITH|CREATE TEMPORARY)|\\b(room_marks_tb|month_income_tb|"
                           "year_income_tb)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (!own.match(statement).hasMatch())
            writes << statement.left(80);
    };
    if (!logon() || app->ended()) {
        say(QStringLiteral("stopped"));
        return;
    }
    say(QStringLiteral("logon: ") + logon()->windowTitle());
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QLatin1String("logon "))) {
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = logon();
            auto* id = w->control<QLineEdit>(QStringLiteral("sle_user_id"));
            // Over the ID a start may have put there from the desk's settings.
            QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(id, words.value(1));
            QTest::keyClicks(w->control(QStringLiteral("sle_password")), words.value(2));
            QTest::mouseClick(w->control(QStringLiteral("cb_ok")), Qt::LeftButton);
            waitFor([] { return frame() != nullptr; });
            say(QStringLiteral("frame: ") + (frame() ? frame()->windowTitle() : QString()));
        } else if (command.startsWith(QLatin1String("open "))) {
            const QStringList words = command.split(QLatin1Char(' '));
            QWidget* button = frame() ? frame()->control(words.value(1)) : nullptr;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            // Or the box that refuses it.
            waitFor([this, &over] { return !over().isEmpty() || !messages.log().isEmpty(); });
            // Then a tab of the window it opened.
            const int tab = words.value(2).toInt() - 1;
            const QStringList before = over();
            rt::Window* first = rt::WindowRegistry::instance(before.value(0));
            auto* tabs = first ? first->findChild<QTabWidget*>() : nullptr;
            if (tab >= 0 && tabs) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(tab).center());
                waitFor([&] { return over() != before || tabs->currentIndex() == tab; });
            }
            say(QStringLiteral("opened: ") + over().join(QLatin1Char(',')));
        } else if (command == QLatin1String("close")) {
            // The last opened first, each by its close box, until only the frame is left.
            answered.clear();
            for (int left = 10; left > 0 && !over().isEmpty(); --left) {
                const QStringList open = over();
                rt::WindowRegistry::instance(open.last())->QWidget::close();
                waitFor([&open, &over] { return over() != open; });
            }
            waitFor([] { return frame() != nullptr; });
            QStringList now;
            for (rt::Window* w : rt::WindowRegistry::openWindows())
                now << w->className();
            say(QStringLiteral("closed: ") + now.join(QLatin1Char(',')));
        } else if (command == QLatin1String("every")) {
            // Each window opened by its class name and closed, saying those that show a box.
            QStringList found;
            for (const QString& name : rt::registeredWindows()) {
                if (everyLeavesOut(name))
                    continue;
                messages.clear();
                answered.clear();
                rt::open(name);
                flush();
                for (int left = 10; left > 0 && !over().isEmpty(); --left) {
                    const QStringList open = over();
                    if (rt::Window* w = rt::WindowRegistry::instance(open.last()))
                        w->QWidget::close();
                    answered.clear();
                    waitFor([&open, &over] { return over() != open; });
                }
                if (!frame())
                    rt::open(QStringLiteral("w_main"));
                flush();
                if (!messages.log().isEmpty())
                    found << name + QStringLiteral(": ") +
                                 messages.log().join(QLatin1Char('|')).simplified();
                if (!writes.isEmpty())
                    found << name + QStringLiteral(" writes: ") + writes.join(QLatin1Char('|'));
                writes.clear();
            }
            messages.clear();
            say(QStringLiteral("every: ") + found.join(QStringLiteral(" ## ")));
        } else if (command.startsWith(QLatin1String("save "))) {
            // The window, its button that adds a row ("-": none; "tab:N" its tab N; "cb_x>cb_y"
            // cb_x, and cb_y of the window that then asks which row), the
            // text typed where the keyboard then is ("-": none; "column=text;..." into those
            // cells of the current row of the list that has the keyboard), and the button
            // that saves (its user object first: "uo_x/pb_y").
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::open(words.value(1));
            waitFor([w] { return w && w->isActiveWindow(); });
            const QString add = words.value(2);
            if (w && add.startsWith(QLatin1String("tab:"))) {
                auto* tabs = w->findChild<QTabWidget*>();
                const int tab = add.mid(4).toInt() - 1;
                if (tabs)
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(tab).center());
            } else if (w && add != QLatin1String("-")) {
                answer = add.section(QLatin1Char('>'), 1);
                QTest::mouseClick(control(w, add.section(QLatin1Char('>'), 0, 0)), Qt::LeftButton);
                answer.clear();
            }
            flush();
            const QString typed = words.value(3);
            if (typed.contains(QLatin1Char('='))) {
                for (const QString& cell : typed.split(QLatin1Char(';'))) {
                    rt::DataWindow* dw = nullptr;
                    for (QWidget* at = QApplication::focusWidget(); at && !dw;
                         at = at->parentWidget())
                        dw = qobject_cast<rt::DataWindow*>(at);
                    // Or the window's one list, where the keyboard is on a button.
                    if (!dw && w && w->findChildren<rt::DataWindow*>().size() == 1)
                        dw = w->findChild<rt::DataWindow*>();
                    if (!dw)
                        break;
                    const QString column = cell.section(QLatin1Char('='), 0, 0);
                    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {},
                                      dw->pointOf(column, dw->getrow()));
                    flush();
                    QTest::keyClicks(QApplication::focusWidget(),
                                     cell.section(QLatin1Char('='), 1));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    flush();
                }
            } else if (typed != QLatin1String("-")) {
                QTest::keyClicks(QApplication::focusWidget(), typed);
            }
            messages.clear();
            if (w)
                QTest::mouseClick(control(w, words.value(4)), Qt::LeftButton);
            flush();
            say(QStringLiteral("saved: ") + words.value(1));
        } else if (command.startsWith(QLatin1String("click "))) {
            // The control C of the open window W, clicked; the windows over the frame then.
            // "click W C ROW COLUMN" clicks that cell of the list C, which opens nothing.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::WindowRegistry::instance(words.value(1));
            QWidget* button = w ? control(w, words.value(2)) : nullptr;
            const QStringList before = over();
            if (auto* dw = qobject_cast<rt::DataWindow*>(button); dw && words.size() == 5) {
                QTest::mouseClick(dw->viewport(), Qt::LeftButton, {},
                                  dw->pointOf(words.value(4), words.value(3).toLong()));
                flush();
            } else if (button) {
                QTest::mouseClick(button, Qt::LeftButton);
                waitFor([&] { return over() != before || !messages.log().isEmpty(); });
            }
            say(QStringLiteral("clicked: ") + over().join(QLatin1Char(',')));
        } else if (command.startsWith(QLatin1String("tab "))) {
            // Tab N of the window W, clicked.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::WindowRegistry::instance(words.value(1));
            auto* tabs = w ? w->findChild<QTabWidget*>() : nullptr;
            const QStringList before = over();
            if (tabs) {
                const int tab = words.value(2).toInt() - 1;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(tab).center());
                waitFor([&] {
                    return over() != before || tabs->currentIndex() == tab ||
                           !messages.log().isEmpty();
                });
            }
            say(QStringLiteral("tabbed: ") + over().join(QLatin1Char(',')));
        } else if (command.startsWith(QLatin1String("report "))) {
            // What the window W shows: each of its lists row by row, and its notices.
            rt::Window* w = rt::WindowRegistry::instance(command.section(QLatin1Char(' '), 1, 1));
            QStringList shown;
            for (rt::DataWindow* dw :
                 w ? w->findChildren<rt::DataWindow*>() : QList<rt::DataWindow*>()) {
                QStringList rows;
                for (long row = 1; row <= dw->rowcount(); ++row) {
                    QStringList cells;
                    for (int column = 1; column <= int(dw->definition().columns.size()); ++column)
                        cells << dw->getitem(row, column).toString();
                    rows << cells.join(QLatin1Char(','));
                }
                shown << dw->objectName() + QLatin1Char('[') + rows.join(QLatin1Char(';')) +
                             QLatin1Char(']');
            }
            for (QWidget* c : w ? w->findChildren<QWidget*>() : QList<QWidget*>())
                if (c->objectName().contains(QLatin1String("message")) && c->isVisibleTo(w))
                    shown << c->objectName() + QStringLiteral(": ") + rt::text(c).simplified();
            say(QStringLiteral("report: ") + shown.join(QLatin1Char(' ')));
        } else if (command.startsWith(QLatin1String("today "))) {
            // The desk's clock at noon of the date given.
            const QDate day =
                QDate::fromString(command.section(QLatin1Char(' '), 1, 1), Qt::ISODate);
            fixClock(QDateTime(day, QTime(12, 0)));
            say(QStringLiteral("today: ") + rt::today().toString(Qt::ISODate));
        } else if (command == QLatin1String("title")) {
            say(QStringLiteral("title: ") + (frame() ? frame()->windowTitle() : QString()));
        } else if (command.startsWith(QLatin1String("shown "))) {
            // What the window's list shows in a column, row by row.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::WindowRegistry::instance(words.value(1));
            auto* dw = w ? qobject_cast<rt::DataWindow*>(control(w, words.value(2))) : nullptr;
            QStringList cells;
            for (long row = 1; dw && row <= dw->rowcount(); ++row)
                cells << dw->getitemstring(row, words.value(3));
            say(QStringLiteral("shown: ") + cells.join(QLatin1Char(',')));
        } else if (command.startsWith(QLatin1String("menu "))) {
            // The frame's menu, then its item, clicked.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Menu* menu = frame() ? frame()->menu() : nullptr;
            QAction* top = menu ? menu->item(words.value(1)) : nullptr;
            QAction* item = menu ? menu->item(words.value(2)) : nullptr;
            if (top && item) {
                QMenuBar* bar = menu->menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
                waitFor([top] { return top->menu() && top->menu()->isVisible(); });
                QTest::mouseClick(top->menu(), Qt::LeftButton, {},
                                  top->menu()->actionGeometry(item).center());
                flush();
            }
            say(QStringLiteral("chose: ") + (item ? item->text() : QString()));
        } else if (command == QLatin1String("read")) {
            // What a window's first read meets.
            long rooms = 0;
            say(sqlca.selectInto(QStringLiteral("SELECT count(*) FROM reservations_tb"), {},
                                 {&rooms}) == 0
                    ? QStringLiteral("read: %1").arg(rooms)
                    : QStringLiteral("read: failed: ") + sqlca.SQLErrText.simplified());
        } else if (command == QLatin1String("exit")) {
            if (frame())
                QTest::mouseClick(frame()->control(QStringLiteral("pb_close")), Qt::LeftButton);
            waitFor([this] { return app->ended(); });
            say(app->ended() ? QStringLiteral("exited") : QStringLiteral("still running"));
        }
    }
    rt::WindowRegistry::setResponseHook(nullptr);
    endDesk(said);
}

} // namespace
