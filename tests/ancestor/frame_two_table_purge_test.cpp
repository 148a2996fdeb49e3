/*
 * Checks three ancestors through small descendants or by opening them directly: the window with a
 * list and a detail, the application's frame, and the table purge window. In the first, the
 * selected list row supplies three key values, with which the detail is retrieved. The frame tests
 * follow the menu's creation and the way out through the application's close handler. Several
 * tests pin down buttons that do nothing in the ancestor itself, so giving one of them an effect
 * there will show up here.
 */
#include "ancestor/w_mdi_window_ancestor.h"
#include "ancestor/w_table_purge_ancestor.h"
#include "ancestor/w_two_table_ancestor.h"
#include "runtime/ui/application.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/units.h"
#include "tests/ancestor/ancestortest.h"

#include <QLabel>
#include <QMenuBar>

namespace {

// Payments keyed by reservation, payment number and the reservation again.
RT_DATAOBJECT(d_test_payments_list) {
    rt::DataObjectDef d("d_test_payments_list");
    // The first three columns are the key handed to the detail. The factor 1.9 gives the third one
    // a decimal place unless the reservation number is a multiple of 10, which is why it is
    // declared with one decimal.
    d.select("SELECT reservation_number, payment_no, reservation_number * 1.9, payment_amount "
             "FROM payments_tb ORDER BY 1, 2");
    d.column("reservation_number", rt::ColumnType::number());
    d.column("payment_no", rt::ColumnType::number());
    d.column("check_key", rt::ColumnType::decimal(1));
    d.column("payment_amount", rt::ColumnType::decimal(2));
    return d;
}

RT_DATAOBJECT(d_test_payments_detail) {
    rt::DataObjectDef d("d_test_payments_detail");
    // The placeholders are filled in the order of the arguments below, not by name. The last
    // condition merely uses up the third key value: it holds for any key that is not negative and
    // so leaves the choice of row to the first two.
    d.select("SELECT reservation_number, payment_no, payment_amount FROM payments_tb "
             "WHERE reservation_number = ? AND payment_no = ? AND ? >= 0");
    d.argument("reservation_number", rt::ColumnType::number());
    d.argument("payment_no", rt::ColumnType::number());
    d.argument("check_key", rt::ColumnType::number());
    d.column("reservation_number", rt::ColumnType::number());
    d.column("payment_no", rt::ColumnType::number());
    // The one column of the detail with a tab position; the item-changed test types into it.
    d.column("payment_amount", rt::ColumnType::decimal(2)).tab(10);
    return d;
}

class w_test_money : public w_two_table_ancestor {
protected:
    void layout(Layout& rows) override {
        rows["dw_list"].className = "d_test_payments_list";
        rows["dw_detail"].className = "d_test_payments_detail";
    }
};
RT_REGISTER_WINDOW(w_test_money);

using TwoTableAncestor = AncestorTest;

TEST_F(TwoTableAncestor, TheDetailFollowsTheListByAThreeNumberKey) {
    ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number) VALUES (7)"), 0);
    // Payment 1 is 10 and payment 2 is 20, so the amount alone tells which payment the detail is
    // showing.
    for (int no : {1, 2})
        ASSERT_EQ(sqlca.execute("INSERT INTO payments_tb (reservation_number, payment_no, "
                                "payment_amount) VALUES (7, ?, ?)",
                                {no, rt::Decimal(no * 10)}),
                  0);
    ASSERT_EQ(sqlca.commit(), 0);
    auto* w = openWindow<w_test_money>("w_test_money");
    ASSERT_NE(w, nullptr);
    rt::DataWindow* list = w->dw_list();
    rt::DataWindow* detail = w->dw_detail();
    // Opening already selects the first row and retrieves its detail, without a click.
    EXPECT_TRUE(list->isselected(1));
    EXPECT_EQ(list->getcolumn(), 1);
    EXPECT_EQ(detail->getitemnumber(1, 3), rt::Decimal(10));
    // 7 x 1.9 = 13.3 goes to the detail as 13.
    ASSERT_EQ(detail->retrievalArguments().size(), 3u);
    EXPECT_EQ(detail->retrievalArguments()[2].toLong(), 13);
    w->dw_list_clicked(2);
    EXPECT_EQ(detail->getitemnumber(1, 3), rt::Decimal(20));
    EXPECT_TRUE(list->isselected(2));
    // Row 0 means that no row was hit: the detail and the highlight both stay with payment 2.
    w->dw_list_clicked(0);
    EXPECT_EQ(detail->getitemnumber(1, 3), rt::Decimal(20));
    EXPECT_TRUE(list->isselected(2));
}

TEST_F(TwoTableAncestor, AnEmptyListLeavesTheDetailAloneAndTheButtonsDoNothing) {
    auto* w = openWindow<w_test_money>("w_test_money");
    ASSERT_NE(w, nullptr);
    // With no row to take a key from, the detail is not even connected to the database, let alone
    // retrieved.
    EXPECT_EQ(w->dw_detail()->transobject(), nullptr);
    EXPECT_EQ(w->dw_list()->getselectedrow(0), 0);
    // SetUp() does set a company name, but this window leaves the label blank, unlike the purge
    // window further down.
    EXPECT_TRUE(rt::text(w->control(QStringLiteral("st_company"))).isEmpty());
    DesktopSeen desktop;
    // None of these has an effect here: no help is opened, no box is shown and Add puts no row
    // into the detail. Only cb_close, triggered afterwards, acts.
    for (const char* b : {"cb_search", "cb_update", "cb_delete", "cb_add", "cb_help"})
        w->triggerevent(QString::fromUtf8(b), rt::Event::Clicked);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
    w->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_test_money")));
}

// Records what the detail's item-changed event hands the window.
class w_test_money_typed : public w_two_table_ancestor {
public:
    int dw_detail_itemchanged(long row, const QString& column, const QString& data) override {
        // Column and data go into one arg() call, which replaces both places at once, so a percent
        // sign followed by a digit in the column name is not taken for a placeholder.
        seen << QStringLiteral("%1 %2 %3").arg(row).arg(column, data);
        // The ancestor's answer is passed on, so recording the event does not change whether the
        // value is accepted.
        return w_two_table_ancestor::dw_detail_itemchanged(row, column, data);
    }
    QStringList seen;

protected:
    void layout(Layout& rows) override {
        rows["dw_list"].className = "d_test_payments_list";
        rows["dw_detail"].className = "d_test_payments_detail";
    }
};
RT_REGISTER_WINDOW(w_test_money_typed);

TEST_F(TwoTableAncestor, TheDetailsItemChangedHandlerGetsTheRowColumnAndText) {
    ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number) VALUES (7)"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO payments_tb (reservation_number, payment_no, "
                            "payment_amount) VALUES (7, 1, 10)"),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    auto* w = openWindow<w_test_money_typed>("w_test_money_typed");
    ASSERT_NE(w, nullptr);
    rt::DataWindow* detail = w->dw_detail();
    // The detail has its row because opening the window selected the list's only payment.
    ASSERT_EQ(detail->rowcount(), 1);
    detail->setrow(1);
    detail->setcolumn(3);
    // The text waits in the edit field until accepttext() takes it over. That is the step that
    // raises the event, with the text as typed, and then stores 12.50 in the row.
    detail->settext(QStringLiteral("12.50"));
    ASSERT_EQ(detail->accepttext(), 1);
    EXPECT_EQ(w->seen, QStringList{QStringLiteral("1 payment_amount 12.50")});
    EXPECT_EQ(detail->getitemnumber(1, 3), rt::Decimal::fromString(QStringLiteral("12.50")));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The frame as the frame window makes it: with its menu.
class m_test_menu : public rt::Menu {
public:
    m_test_menu() : rt::Menu(QStringLiteral("m_mdi_menu")) {
        static constexpr rt::MenuDef items[] = {{.name = "m_action", .caption = "&Action"}};
        createItems(items);
    }
};

class w_test_frame : public w_mdi_window_ancestor {
public:
    // The frame window sets its own position and size.
    w_test_frame() { rt::setUnitGeometry(this, {0, 0, 3657, 2400}); }

protected:
    // The frame asks for its menu by class name, so the answer depends on the name and is null for
    // every other one.
    rt::Menu* createMenu(const QString& name) override {
        return name == u"m_mdi_menu" ? new m_test_menu : nullptr;
    }
};
RT_REGISTER_WINDOW(w_test_frame);

// Counts the calls and shows a box in place of a real disconnect, so the test can tell that the
// handler ran once and that its message did not stop the exit.
class ClosingApplication : public rt::Application {
public:
    void close() override {
        ++closes;
        // The application's close handler: a refused disconnect is reported.
        rt::MessageBox(QStringLiteral("Disconnect Error"), QStringLiteral("busy"));
    }
    int closes = 0;
};

using FrameAncestor = AncestorTest;

TEST_F(FrameAncestor, MenuButtonsAndExitThroughTheCloseHandler) {
    ClosingApplication app;
    // An empty end handler lets the test carry on after Exit and look at ended().
    app.setEndHandler([] {});
    auto* frame = openWindow<w_test_frame>("w_test_frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowType(), rt::WindowType::MdiHelp);
    // Opening keeps the geometry set in the constructor; the plain ancestor in the next test has
    // its own, 3154 by 1676 at 247, 364.
    EXPECT_EQ(rt::unitGeometry(frame), (rt::UnitRect{0, 0, 3657, 2400}));
    ASSERT_NE(frame->menu(), nullptr);
    EXPECT_EQ(frame->menu()->className(), "m_mdi_menu");
    EXPECT_EQ(rt::text(frame->control(QStringLiteral("pb_close"))), "E&xit");
    EXPECT_EQ(rt::text(frame->control(QStringLiteral("pb_help"))), "&Help");

    DesktopSeen desktop;
    frame->triggerevent(QStringLiteral("pb_help"), rt::Event::Clicked);
    // The second click has to start the help again, which shows that the first did not leave the
    // frame waiting. Where the help file is not installed, neither click opens anything and the
    // count is 0.
    frame->triggerevent(QStringLiteral("pb_help"), rt::Event::Clicked);
    EXPECT_EQ(desktop.opened.size(), QFile::exists(f_help_file()) ? 2 : 0);
    EXPECT_TRUE(frame->isVisible()) << "the frame never waits for the help";

    messages.expect(QStringLiteral("Disconnect Error"));
    frame->triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    EXPECT_EQ(app.closes, 1);
    EXPECT_TRUE(app.ended());
    // One box in all: the refused disconnect is reported, and nothing else is asked on the way
    // out.
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(FrameAncestor, WithoutItsMenuClassTheFrameHasNoMenu) {
    auto* frame = openWindow<w_mdi_window_ancestor>("w_mdi_window_ancestor");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->menu(), nullptr);
    EXPECT_EQ(rt::unitGeometry(frame), (rt::UnitRect{247, 364, 3154, 1676}));
    EXPECT_EQ(frame->controlNames(),
              (QStringList{QStringLiteral("pb_close"), QStringLiteral("pb_help")}));
}

using PurgeAncestor = AncestorTest;

TEST_F(PurgeAncestor, OpensWithTheCompanyNameAndEmptyNotices) {
    auto* w = openWindow<w_table_purge_ancestor>("w_table_purge_ancestor");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Clear All Transcation Tables");
    EXPECT_EQ(w->controlNames().size(), 17);
    EXPECT_EQ(rt::text(w->control(QStringLiteral("st_company"))), "Lakeside Inn");
    for (const char* area : {"st_title", "st_notice", "st_warning"})
        EXPECT_TRUE(rt::text(w->control(QString::fromUtf8(area))).isEmpty()) << area;

    // A box can be ticked by hand, but the two buttons clicked next do nothing in the ancestor:
    // cbx_company stays unticked and no question is asked.
    QWidget* rooms = w->control(QStringLiteral("cbx_rooms"));
    rt::setChecked(rooms, true);
    EXPECT_TRUE(rt::isChecked(rooms));
    for (const char* b : {"pb_check_all", "cb_purge"})
        w->triggerevent(QString::fromUtf8(b), rt::Event::Clicked);
    EXPECT_FALSE(rt::isChecked(w->control(QStringLiteral("cbx_company"))));
    EXPECT_TRUE(messages.shown().empty());
    w->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_table_purge_ancestor")));
}

} // namespace
