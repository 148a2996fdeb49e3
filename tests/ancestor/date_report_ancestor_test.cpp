/*
 * Opens the bookings report through a small descendant and checks what it shows, selects and
 * passes on. A test books its stays first and then calls open(), because opening already
 * retrieves. display() types a month into em_date and clicks cb_display, which reads the field,
 * switches to the month data object when a month is given and retrieves again. The outcome is read
 * back from the field, the message label, the list's rows and the row and reservation numbers the
 * window keeps. The expected rows and texts count on a current date in December 2026.
 */
#include "ancestor/w_date_report_ancestor.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "tests/ancestor/ancestortest.h"
#include "utilities/gstr_searchname.h"

#include <QDate>

#include <QTest>

namespace {

// Both data objects share this definition and differ only in name. The select knows the year
// alone, so narrowing the rows to one month is left to the window.
rt::DataObjectDef bookings(const char* name) {
    rt::DataObjectDef d(QString::fromUtf8(name));
    // The year is taken from the departure: a stay from 2008-12-28 to 2009-01-03 is retrieved for
    // 2009 and not for 2008.
    d.select("SELECT arrival_date, departure_date, room_number, reservation_number, guest_name "
             "FROM bookings_vw WHERE year(departure_date) = ? "
             "ORDER BY arrival_date, room_number");
    d.argument("year", rt::ColumnType::number());
    d.column("arrival_date", rt::ColumnType::date());
    d.column("departure_date", rt::ColumnType::date());
    d.column("room_number", rt::ColumnType::number());
    // The fourth column, which shownReservations() reads by its position. Moving it here or in the
    // select breaks that helper.
    d.column("reservation_number", rt::ColumnType::number());
    d.column("guest_name", rt::ColumnType::text(35));
    return d;
}

// The bookings report as a descendant that keeps every handler of the ancestor.
class w_test_bookings : public w_date_report_ancestor {
protected:
    void layout(Layout& rows) override { rows["dw_datawindow"].className = "d_bookings_year"; }
};
RT_REGISTER_WINDOW(w_test_bookings);

class DateReportAncestor : public AncestorTest {
protected:
    void SetUp() override {
        AncestorTest::SetUp();
        // Both names must be known before a window opens: layout() starts the list on the year's
        // object, and displaying a single month switches it to the other.
        rt::DataObjects::add(bookings("d_bookings_year"));
        rt::DataObjects::add(bookings("d_bookings_month"));
    }
    // Dates are given as yyyy-mm-dd. The rows come back by arrival date and then room, so a
    // booking's place in the list does not depend on the order of these calls.
    static void book(int number, int room, const char* guest, const char* arrival,
                     const char* departure) {
        ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number, room_number, "
                                "guest_name, arrival_date, departure_date) VALUES (?, ?, ?, ?, ?)",
                                {number, room, guest, QDate::fromString(arrival, Qt::ISODate),
                                 QDate::fromString(departure, Qt::ISODate)}),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // ASSERT_NE may only stand in a function that returns void, so the window and its list are
    // handed to the tests through the fixture's members.
    void open() {
        window = openWindow<w_test_bookings>("w_test_bookings");
        ASSERT_NE(window, nullptr);
        dw = window->dw_datawindow();
    }
    // Goes through the button's clicked event, so the month is checked just as it is for a user;
    // the field may hold a different text afterwards.
    void display(const QString& typed) {
        rt::setText(window->control(QStringLiteral("em_date")), typed);
        window->triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
    }
    QString field() const { return rt::text(window->control(QStringLiteral("em_date"))); }
    QString message() const { return rt::text(window->control(QStringLiteral("st_message"))); }
    // isHidden() tells the label's own state. isVisible() would also be false whenever the window
    // around it is not on the screen.
    bool messageShown() const { return !window->control(QStringLiteral("st_message"))->isHidden(); }
    // The reservation numbers in list order. Rows count from 1, so the loop runs up to and
    // including rowcount(), and an empty report gives an empty list.
    QList<long> shownReservations() const {
        QList<long> out;
        for (long r = 1; r <= dw->rowcount(); ++r)
            out << long(dw->getitemnumber(r, 4).toLongLong());
        return out;
    }
    // The key event is triggered without a key code, so the key has to be down in the tracker
    // while the handler runs. It is released afterwards so that the next call finds only its own
    // key; the release does not touch the window, which Escape has closed by then.
    void pressKey(int key) {
        rt::KeyTracker::install()->press(key);
        window->triggerevent(QStringLiteral("key"));
        rt::KeyTracker::install()->release(key);
    }
    w_test_bookings* window = nullptr;
    rt::DataWindow* dw = nullptr;
};

TEST_F(DateReportAncestor, TheClassItselfShowsNoBookingsAndKeepsItsLayout) {
    auto* w = openWindow<w_date_report_ancestor>("w_date_report_ancestor");
    ASSERT_NE(w, nullptr);
    const QWidget* st = w->control(QStringLiteral("st_message"));
    EXPECT_FALSE(st->isHidden());
    EXPECT_EQ(rt::text(st), "There are no Bookings for 2026");
    EXPECT_EQ(rt::unitGeometry(w), (rt::UnitRect{0, 0, 3657, 2400})) << "not scaled";
    // The global receives a fixed name, not the name this window was opened under.
    EXPECT_EQ(gs_current_window, "w_bookings");
    EXPECT_EQ(rt::text(w->control(QStringLiteral("st_4"))),
              "Bookings are arranged by\nArrival Date and Room Number");
    // Month 00 stands for the whole year, which is why the message above names 2026 without a
    // month.
    EXPECT_EQ(rt::text(w->control(QStringLiteral("em_date"))), "00/2026");
}

TEST_F(DateReportAncestor, OpeningScalesAndFindsThisMonthsFirstArrival) {
    book(1, 101, "Early, Ann", "2026-02-01", "2026-02-03");
    book(2, 102, "Late, Bob", "2026-12-20", "2026-12-22");
    book(3, 103, "Later, Cy", "2026-12-21", "2026-12-23");
    // Set before open(), since the window scales itself while opening. 3657 x 1.28 is 4680.96,
    // which rounds to 4681.
    gd_resize_factor = rt::Decimal::fromString(QStringLiteral("1.28"));
    open();
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(rt::unitGeometry(window).width, 4681) << "3657 x 1.28";
    // Rows 2 and 3 both arrive in December; the find stops at the first of them.
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_TRUE(dw->isselected(2));
    // The arrow keys start from the retrieval's row-focus change, not from the find.
    EXPECT_EQ(window->il_rownum, 1);
    EXPECT_EQ(window->il_reservation_number, 1);
}

// Down pressed in the list reaches the key handler, which steps from the kept row.
TEST_F(DateReportAncestor, TheListsArrowKeysGoToTheKeyHandler) {
    book(1, 101, "Early, Ann", "2026-02-01", "2026-02-03");
    book(2, 102, "Late, Bob", "2026-12-20", "2026-12-22");
    book(3, 103, "Later, Cy", "2026-12-21", "2026-12-23");
    open();
    window->show();
    dw->setFocus();
    ASSERT_EQ(window->il_rownum, 1);
    // A real Qt key event sent to the list, unlike pressKey(), so it also proves that the list
    // passes the key on. The find has made row 2 current while the kept row is 1: stepping from
    // the kept row gives 2, stepping from the current row would give 3.
    QTest::keyClick(dw, Qt::Key_Down);
    EXPECT_EQ(window->il_rownum, 2);
    EXPECT_EQ(dw->getrow(), 2);
}

TEST_F(DateReportAncestor, WithoutThisMonthsArrivalRowOneIsHighlighted) {
    book(1, 101, "Early, Ann", "2026-02-01", "2026-02-03");
    book(2, 102, "Spring, Bo", "2026-04-01", "2026-04-03");
    open();
    // Neither February nor April is the month looked for, so the find comes up empty and row 1
    // remains the current one.
    EXPECT_EQ(dw->getrow(), 1);
    EXPECT_TRUE(dw->isselected(1));
}

// One display and the state it should leave behind. The month is what ii_month holds afterwards,
// and that includes a refused one such as 13.
struct DisplayCase {
    const char* typed;
    const char* error;   // "" when the display goes ahead
    const char* field;   // the field afterwards
    const char* message; // st_message shown afterwards, "" hidden
    int month;
};

TEST_F(DateReportAncestor, DisplayChecksTheMonthAndTheYear) {
    book(1, 101, "Smith, Ann", "2009-03-02", "2009-03-05");
    open();
    // The cases run in this order in one window, so each starts from what the last one left. The
    // only booking leaves on 5 March 2009: 00/2009 and 03/2009 find it, while May 2009 and both
    // 2012 cases bring up the message.
    const DisplayCase cases[] = {
        {"00/2009", "", "00/2009", "", 0},
        {"13/2009", "DATE ERROR: Month is incorrect", "13/2009", "", 13},
        {"05/1999", "DATE ERROR: Years begin at 2000", "05/1999", "", 5},
        {"05/2009", "", "05/2009", "There are no Bookings for May 2009", 5},
        {"03/2009", "", "03/2009", "", 3},
        {"00/2012", "", "00/2012", "There are no Bookings for 2012", 0},
        {"07/2012", "", "07/2012", "There are no Bookings for July 2012", 7},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case so that the log holds at most the box of the display being
        // checked.
        messages.clear();
        // The first character of "" is zero, so a box is announced only for a case with an error
        // text. It is announced by its title, while the log holds title and text joined by a
        // colon.
        if (*c.error)
            messages.expect(QStringLiteral("DATE ERROR"));
        display(QString::fromUtf8(c.typed));
        EXPECT_EQ(messages.log(),
                  *c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{});
        EXPECT_EQ(field(), QString::fromUtf8(c.field));
        EXPECT_EQ(messageShown(), *c.message != 0);
        if (*c.message) {
            EXPECT_EQ(message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(window->ii_month, c.month);
    }
}

TEST_F(DateReportAncestor, ARefusedMonthLeavesTheReportAsItWas) {
    book(1, 101, "Smith, Ann", "2009-03-02", "2009-03-05");
    open();
    display(QStringLiteral("03/2009"));
    ASSERT_EQ(dw->dataobject(), "d_bookings_month");
    messages.expect(QStringLiteral("DATE ERROR"));
    // The month is turned down before 2010 is taken over and before the report changes, so March
    // 2009 with reservation 1 stays on view under the rewritten field.
    display(QStringLiteral("13/2010"));
    EXPECT_EQ(dw->dataobject(), "d_bookings_month");
    EXPECT_EQ(shownReservations(), QList<long>{1});
    EXPECT_EQ(field(), "13/2009") << "the month just read with the year last read";
}

TEST_F(DateReportAncestor, TheMonthWrittenIsTheMonthReadBack) {
    book(1, 101, "Smith, Ann", "2009-05-02", "2009-05-05");
    book(2, 102, "Brown, Bob", "2009-12-02", "2009-12-05");
    open();
    // Both spellings have to give month 5. The window writes the field back with two digits, and
    // the second click must read that text as the same month.
    for (const char* typed : {"5/2009", "05/2009"}) {
        SCOPED_TRACE(typed);
        display(QString::fromUtf8(typed));
        EXPECT_EQ(field(), "05/2009");
        EXPECT_EQ(shownReservations(), QList<long>{1});
        // Display again on what the window wrote: the same month.
        window->triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        EXPECT_EQ(window->ii_month, 5);
        EXPECT_EQ(shownReservations(), QList<long>{1});
    }
    // A month in which both digits count: reading just one of them would give 1 or 2 and miss
    // reservation 2.
    display(QStringLiteral("12/2009"));
    window->triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
    EXPECT_EQ(window->ii_month, 12);
    EXPECT_EQ(shownReservations(), QList<long>{2});
}

TEST_F(DateReportAncestor, AStayOverNewYearIsFiledUnderItsDepartureMonth) {
    book(1, 101, "Newyear, Ned", "2008-12-28", "2009-01-03");
    book(2, 102, "Winter, Wyn", "2009-12-27", "2009-12-30");
    open();
    // Reservation 1 leaves on 3 January 2009, so it shows for 2009 and for its January but not for
    // December 2008, when the guest arrived. Reservation 2 arrives and leaves in December 2009.
    const struct {
        const char* typed;
        QList<long> shown;
    } cases[] = {
        {"00/2009", {1, 2}}, {"01/2009", {1}}, {"12/2009", {2}}, {"00/2008", {}}, {"12/2008", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        display(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownReservations(), c.shown);
    }
}

TEST_F(DateReportAncestor, ArrowKeysWalkFromTheRowLastSelected) {
    book(1, 101, "A", "2009-03-01", "2009-03-02");
    book(2, 102, "B", "2009-03-03", "2009-03-04");
    book(3, 103, "C", "2009-03-05", "2009-03-06");
    open();
    display(QStringLiteral("00/2009"));
    pressKey(rt::KeyUpArrow);
    EXPECT_EQ(window->il_rownum, 0) << "Up before any selection does nothing";
    window->dw_datawindow_clicked(1);
    // Up from row 1 takes the kept number to 0 while the highlight stays where it is. The next
    // Down therefore lands on row 1 again, not on row 2.
    pressKey(rt::KeyUpArrow);
    EXPECT_EQ(window->il_rownum, 0);
    EXPECT_TRUE(dw->isselected(1)) << "the selection stays";
    pressKey(rt::KeyDownArrow);
    EXPECT_EQ(window->il_rownum, 1);
    EXPECT_EQ(window->il_reservation_number, 1);
    window->dw_datawindow_clicked(3);
    pressKey(rt::KeyDownArrow);
    EXPECT_EQ(window->il_rownum, 3) << "Down on the last row stays";
    EXPECT_EQ(window->il_reservation_number, 3);
    EXPECT_TRUE(dw->isselected(3));

    display(QStringLiteral("00/2012"));
    // Read after the display, which may itself change the number, so that the comparison covers
    // the key press alone.
    const long before = window->il_rownum;
    pressKey(rt::KeyDownArrow);
    EXPECT_EQ(window->il_rownum, before) << "Down in an empty report does nothing";
}

TEST_F(DateReportAncestor, EnterDisplaysEscCloses) {
    book(1, 101, "A", "2009-03-01", "2009-03-02");
    book(2, 102, "B", "2009-04-03", "2009-04-04");
    open();
    rt::setText(window->control(QStringLiteral("em_date")), QStringLiteral("04/2009"));
    pressKey(rt::KeyEnter);
    EXPECT_EQ(window->ii_month, 4);
    EXPECT_EQ(dw->dataobject(), "d_bookings_month");
    EXPECT_EQ(shownReservations(), QList<long>{2});
    // The window is gone after this, so the check asks by name and uses neither window nor dw
    // again.
    pressKey(rt::KeyEscape);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_test_bookings")));
}

TEST_F(DateReportAncestor, AClickOnTheHeaderKeepsTheReservationForTheDetail) {
    book(7, 101, "Seven, Sal", "2026-03-01", "2026-03-02");
    book(8, 102, "Eight, Eve", "2026-03-03", "2026-03-04");
    open();
    window->dw_datawindow_clicked(2);
    EXPECT_EQ(window->il_reservation_number, 8);
    // A click outside the rows arrives as row 0. It resets the kept row but not the reservation
    // number, so the double-click below still opens reservation 8.
    window->dw_datawindow_clicked(0);
    EXPECT_EQ(window->il_rownum, 0);
    EXPECT_EQ(window->il_reservation_number, 8);

    // No reservation has this number, so it would show that the hook never ran.
    double parmSeen = -1;
    rt::WindowRegistry::add(QStringLiteral("w_reservations_detail2"),
                            [] { return new rt::Window(rt::WindowType::Response); });
    rt::WindowRegistry::setResponseHook([&](rt::Window* detail) {
        parmSeen = rt::message.DoubleParm;
        // Changed here to see whether the report puts its own name back once the dialog has
        // closed.
        gs_current_window = QStringLiteral("w_reservations_detail2");
        rt::close(detail);
    });
    window->dw_datawindow_doubleclicked();
    // The hook refers to this test's local variables, so it is removed before they go out of
    // scope.
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(parmSeen, 8);
    EXPECT_TRUE(dw->isselected(1)) << "row 0 highlights row 1";
    EXPECT_EQ(gs_current_window, "w_reservations_detail2") << "not set back";
}

TEST_F(DateReportAncestor, SearchPrintExportHelpAndExit) {
    book(1, 101, "Smith, Ann", "2026-03-01", "2026-03-02");
    rt::Window* frame = new rt::Window;
    // The registry hands out the frame made above, which lets the test keep a pointer to it. It
    // must be open before the report for the report to disable it.
    rt::WindowRegistry::add(QStringLiteral("w_main"), [frame] { return frame; });
    rt::open(QStringLiteral("w_main"));
    open();
    EXPECT_FALSE(frame->isEnabled()) << "the frame waits while the report is open";

    gstr_searchname search;
    rt::WindowRegistry::add(QStringLiteral("w_searchname"),
                            [] { return new rt::Window(rt::WindowType::Response); });
    rt::WindowRegistry::setResponseHook([&](rt::Window* dialog) {
        if (auto* parm = rt::message.object<gstr_searchname>())
            search = *parm;
        rt::close(dialog);
    });
    window->triggerevent(QStringLiteral("pb_search"), rt::Event::Clicked);
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(search.datawindow, dw);
    EXPECT_EQ(search.namefield, "guest_name");

    rt::WindowRegistry::add(QStringLiteral("w_print"),
                            [] { return new rt::Window(rt::WindowType::Popup); });
    window->triggerevent(QStringLiteral("pb_print"), rt::Event::Clicked);
    rt::Window* print = rt::WindowRegistry::instance(QStringLiteral("w_print"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->parentWindow(), window);
    // object() gives a pointer to the value held, and that value is itself a pointer to the list,
    // hence the extra dereference in the next check.
    ASSERT_NE(rt::message.object<rt::DataWindow*>(), nullptr);
    EXPECT_EQ(*rt::message.object<rt::DataWindow*>(), dw);
    rt::close(print);

    // Answers the file dialog until the test ends, so the export runs without a user and writes to
    // the test's data path.
    SaveDialogSeen save(dataPath(QStringLiteral("bookings.htm")));
    window->triggerevent(QStringLiteral("pb_export"), rt::Event::Clicked);
    EXPECT_EQ(save.titles, QStringList{QStringLiteral("Select File")});
    EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("bookings.htm"))));

    DesktopSeen desktop;
    window->triggerevent(QStringLiteral("pb_help"), rt::Event::Clicked);
    EXPECT_TRUE(desktop.helpStarted());

    window->triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_test_bookings")));
    EXPECT_TRUE(frame->isEnabled());
}

} // namespace
