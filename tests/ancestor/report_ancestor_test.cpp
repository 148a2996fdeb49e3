/*
 * Drives a report window built on w_report_ancestor through its events and checks zoom, row
 * highlight, messages, export and closing. Each test fills the rooms table, opens the window by
 * its registered name, then triggers events and reads back the controls and the DataWindow. The
 * window class supplies just a title and a data object, so the behaviour checked is the
 * ancestor's.
 */
#include "ancestor/w_report_ancestor.h"
#include "tests/ancestor/ancestortest.h"

#include <QFile>

namespace {

RT_DATAOBJECT(d_test_room_report) {
    rt::DataObjectDef d("d_test_room_report");
    d.select("SELECT room_number, location FROM rooms_tb ORDER BY room_number");
    d.column("room_number", rt::ColumnType::number()).at(10, 4, 200);
    d.column("location", rt::ColumnType::text(35)).at(220, 4, 700);
    return d;
}

// A report viewer on the rooms: it keeps every handler of the ancestor.
class w_test_report : public w_report_ancestor {
public:
    w_test_report() { setWindowTitle(QStringLiteral("Rooms Report")); }

protected:
    void layout(Layout& rows) override { rows["dw_datawindow"].className = "d_test_room_report"; }
};
RT_REGISTER_WINDOW(w_test_report);

class ReportAncestor : public AncestorTest {
protected:
    // The rooms go in before the window opens, because opening already retrieves them.
    w_test_report* open(std::initializer_list<int> rooms) {
        addRooms(rooms);
        return openWindow<w_test_report>("w_test_report");
    }
    QString zoomText() const { return rt::text(window->control(QStringLiteral("em_zoom"))); }
    void setZoomText(const QString& t) {
        rt::setText(window->control(QStringLiteral("em_zoom")), t);
    }
    void press(const char* button, int times = 1) {
        for (int i = 0; i < times; ++i)
            window->triggerevent(QString::fromUtf8(button), rt::Event::Clicked);
    }
    // Stays null until a test assigns it; press and the zoom helpers use it unchecked, so the
    // tests assert it first.
    w_test_report* window = nullptr;
};

struct ZoomCase {
    const char* name;
    const char* start;
    const char* button;
    int presses;
    int zoom;
};

TEST_F(ReportAncestor, ZoomSteps) {
    window = open({101, 102});
    ASSERT_NE(window, nullptr);
    // A press moves the zoom by 5, and each button minds just its own limit: Less stops at 75,
    // More at 235. So 300 with Less gives 295, still above 235, and 50 with More gives 55, still
    // below 75. An empty field counts as 0, hence 5 after More.
    const ZoomCase cases[] = {
        {"four Less from 100", "100", "pb_less", 4, 80},
        {"fifth Less stops at 75", "100", "pb_less", 5, 75},
        {"sixth Less stays", "100", "pb_less", 6, 75},
        {"27 More reach 235", "100", "pb_more", 27, 235},
        {"28th More stays", "100", "pb_more", 28, 235},
        {"typed 300, Less", "300", "pb_less", 1, 295},
        {"typed 300, More", "300", "pb_more", 1, 235},
        {"typed 50, More", "50", "pb_more", 1, 55},
        {"typed 50, Less", "50", "pb_less", 1, 75},
        {"empty, Less", "", "pb_less", 1, 75},
        {"empty, More", "", "pb_more", 1, 5},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The press counts from the typed text, not from the DataWindow's zoom: after the case
        // that ends at 235, a typed 300 still goes to 295.
        setZoomText(QString::fromUtf8(c.start));
        press(c.button, c.presses);
        EXPECT_EQ(zoomText(), QString::number(c.zoom));
        EXPECT_EQ(window->dw_datawindow()->zoom(), c.zoom);
    }
}

TEST_F(ReportAncestor, OpeningShowsRowOneAtFullSize) {
    window = open({205});
    ASSERT_NE(window, nullptr);
    rt::DataWindow* dw = window->dw_datawindow();
    EXPECT_EQ(dw->zoom(), 100);
    EXPECT_EQ(zoomText(), "100");
    EXPECT_EQ(dw->getrow(), 1);
    EXPECT_TRUE(dw->isselected(1));
    EXPECT_EQ(rt::text(window->control(QStringLiteral("st_company"))), "Lakeside Inn");
    EXPECT_DOUBLE_EQ(window->timerInterval(), 0.1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReportAncestor, NoRowsIsReportedAndTheZoomIsLeftAlone) {
    // The message comes up while the window opens, so it must be expected before that.
    messages.expect(QStringLiteral("RETRIEVE"));
    window = open({});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("RETRIEVE: No Records in Table")});
    EXPECT_EQ(messages.shown().front().icon, rt::Exclamation);
    EXPECT_EQ(zoomText(), "100") << "from the field's constructor";
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
}

TEST_F(ReportAncestor, HeldArrowKeysStepTheZoomOncePerTick) {
    window = open({101});
    ASSERT_NE(window, nullptr);
    rt::KeyTracker* keys = rt::KeyTracker::install();
    keys->press(rt::KeyLeftArrow);
    window->triggerevent(QStringLiteral("timer"));
    EXPECT_EQ(zoomText(), "95");
    // The left arrow is still held here: 95 goes to 100, where it would be 90 if left won and 95
    // if both counted.
    keys->press(rt::KeyRightArrow);
    window->triggerevent(QStringLiteral("timer"));
    EXPECT_EQ(zoomText(), "100") << "the right arrow wins";
    keys->releaseAll();
    window->triggerevent(QStringLiteral("timer"));
    EXPECT_EQ(zoomText(), "100");
}

TEST_F(ReportAncestor, RowHighlightFollowsClicksButNotClicksOffTheRows) {
    window = open({101, 102, 103});
    ASSERT_NE(window, nullptr);
    rt::DataWindow* dw = window->dw_datawindow();
    window->dw_datawindow_clicked(3);
    EXPECT_TRUE(dw->isselected(3));
    EXPECT_FALSE(dw->isselected(1));
    window->dw_datawindow_clicked(0);
    EXPECT_TRUE(dw->isselected(3)) << "a click on the header changes nothing";
    // The row moves without a click this time, and the highlight has to follow that too.
    dw->setrow(2);
    EXPECT_TRUE(dw->isselected(2));
    EXPECT_FALSE(dw->isselected(3));
}

TEST_F(ReportAncestor, ExportHelpPrintAndExit) {
    window = open({101, 102});
    ASSERT_NE(window, nullptr);
    DesktopSeen desktop;
    // Both watchers must exist before the buttons are pressed; the export ends up under the path
    // given here.
    SaveDialogSeen save(dataPath(QStringLiteral("rooms.htm")));
    press("pb_print");
    EXPECT_TRUE(save.titles.isEmpty()) << "printing belongs to the descendant";
    EXPECT_TRUE(messages.shown().empty());
    press("pb_export");
    EXPECT_EQ(save.titles, QStringList{QStringLiteral("Select File")});
    QFile exported(dataPath(QStringLiteral("rooms.htm")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readAll().contains("Floor 102"));
    press("pb_help");
    EXPECT_TRUE(desktop.helpStarted());
    press("pb_close");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_test_report")));
}

} // namespace
