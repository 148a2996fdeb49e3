/*
 * Drives two search dialogs over small reports built in memory: w_search_date looks for a month
 * and day in whatever year, w_search_monthyear for a month and year. A hit selects the topmost
 * matching row; a miss or an empty report is told in a box. The caller is disabled while the
 * dialog is open and must be enabled again however the search ends. The date search is told its
 * caller in the parameter, but the other goes by gs_current_window, so its tests set that global
 * before opening.
 */
#include "runtime/ui/controlfactory.h"
#include "tests/utilities/utilitiestest.h"
#include "utilities/gstr_search_date.h"
#include "utilities/gstr_search_monthyear.h"
#include "utilities/search_rules.h"

namespace {

class SearchDateWindow : public UtilitiesTest {
protected:
    // Stand-ins for the report windows that open the date searches.
    void SetUp() override {
        // Plain windows will do, because the tests use no more of a caller than its name and
        // whether it is enabled. They are registered before the test body opens one.
        UtilitiesTest::SetUp();
        for (const char* name : {"w_checkout", "w_income", "w_booking_source"})
            rt::WindowRegistry::add(name, [] { return new rt::Window; });
    }

    // Departure dates in column 1 (check-out report) or 4 (income report).
    std::unique_ptr<rt::DataWindow> report(int column, const std::vector<rt::Value>& dates) {
        // Four columns, of which the chosen one holds dates and the rest numbers, so a search in
        // the wrong column would meet no date.
        rt::DataObjectDef d(QStringLiteral("d_test_report"));
        for (int c = 1; c <= 4; ++c)
            d.column(QStringLiteral("c%1").arg(c),
                     c == column ? rt::ColumnType::date() : rt::ColumnType::number());
        auto dw = std::make_unique<rt::DataWindow>();
        dw->setDataObject(d);
        for (const rt::Value& v : dates) {
            const long r = dw->insertrow(0);
            dw->setitem(r, column, v);
            // Each row also gets its own number, in column 2 when the dates are in column 1 and
            // otherwise in column 1. A row with a null date therefore still holds a value.
            dw->setitem(r, column == 1 ? 2 : 1, r);
        }
        return dw;
    }

    // Opens the search from `caller`, types `typed` and presses Search.
    bool search(rt::Window* caller, rt::DataWindow* dw, const QString& typed) {
        // Both flags start at the value a normal search must change, so a dialog that never
        // reaches the steps below fails the test.
        bool callerEnabledWhileOpen = true;
        bool openAfter = true;
        openDriven("w_search_date", rt::Parm::of(gstr_search_date::forCaller(caller, dw)),
                   [&](rt::Window* w) {
                       callerEnabledWhileOpen = caller->isEnabled();
                       EXPECT_EQ(rt::text(w->control("st_3")),
                                 "Enter the Date\nto be searched for\nin format - mm/dd");
                       rt::setText(w->control("em_date"), typed);
                       w->triggerevent("cb_search", rt::Event::Clicked);
                       openAfter = w->isOpen();
                   });
        EXPECT_FALSE(callerEnabledWhileOpen);
        EXPECT_TRUE(caller->isEnabled());
        // Tells whether the dialog was still open right after Search, taken inside the steps
        // because it is closed by the time openDriven returns.
        return openAfter;
    }

    // Row 2 has no date, rows 3 and 4 share 25 December in different years, and row 5 is a leap
    // day. Row 1 matches none of the days searched for.
    const std::vector<rt::Value> christmases{QDate(2025, 1, 3), rt::Value(), QDate(2024, 12, 25),
                                             QDate(2023, 12, 25), QDate(2024, 2, 29)};
};

TEST_F(SearchDateWindow, FirstRowOfTheDayWhateverTheYear) {
    rt::Window* caller = rt::open("w_checkout");
    auto dw = report(1, christmases);
    // Rows 3 and 4 both match, and the upper one wins although its year is the later. The null in
    // row 2 is passed over.
    EXPECT_FALSE(search(caller, dw.get(), "12/25"));
    EXPECT_EQ(selected(*dw), std::vector<long>{3});
    // The typed text has no year, so 02/29 must be accepted as a day. The result holds row 5
    // alone, which shows that the earlier selection of row 3 was cleared.
    EXPECT_FALSE(search(caller, dw.get(), "02/29"));
    EXPECT_EQ(selected(*dw), std::vector<long>{5});
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SearchDateWindow, NotFoundTextsPerReport) {
    rt::Window* checkout = rt::open("w_checkout");
    rt::Window* income = rt::open("w_income");
    auto byDeparture = report(4, christmases);
    auto byDate = report(1, christmases);
    messages.expect("SEARCH");
    messages.expect("SEARCH");
    // 13/45 is no day of the calendar, yet it is reported as not found and closes the dialog like
    // a real date without a match. The wording follows the caller: the income report speaks of the
    // Departure Date.
    EXPECT_FALSE(search(income, byDeparture.get(), "13/45"));
    EXPECT_FALSE(search(checkout, byDate.get(), "03/01"));
    EXPECT_EQ(messages.log(), (QStringList{"SEARCH: No Rows found for this Departure Date",
                                           "SEARCH: No Rows found for this Date"}));
    EXPECT_TRUE(selected(*byDate).empty());
}

TEST_F(SearchDateWindow, TheCallerGivenIsTheOneSearchedWhateverTheCurrentWindow) {
    rt::Window* income = rt::open("w_income");
    auto dw = report(4, christmases);
    // A print dialog opened meanwhile leaves its own name as the current window.
    gs_current_window = "w_print";
    // The dates are in column 4, where the search looks for w_income. Going by the current
    // window's name instead would miss them.
    EXPECT_FALSE(search(income, dw.get(), "12/25"));
    EXPECT_EQ(selected(*dw), std::vector<long>{3});
}

TEST_F(SearchDateWindow, BlankDateStaysOpenWithZeroes) {
    rt::Window* caller = rt::open("w_checkout");
    auto dw = report(1, christmases);
    messages.expect("SEARCH");
    QString fieldAfter;
    openDriven("w_search_date", rt::Parm::of(gstr_search_date::forCaller(caller, dw.get())),
               [&](rt::Window* w) {
                   rt::setText(w->control("em_date"), "");
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   EXPECT_TRUE(w->isOpen());
                   // Read before the close below, while the window and its field are still there.
                   fieldAfter = rt::text(w->control("em_date"));
                   rt::close(w);
               });
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: Date field is blank"});
    EXPECT_EQ(f_search_date_piece(fieldAfter.left(2)), 0) << fieldAfter.toStdString();
    EXPECT_TRUE(fieldAfter.startsWith("00")) << "the box shows 00 again";
    EXPECT_TRUE(caller->isEnabled()) << "the title-bar close enables the caller too";
}

// Cancel, Esc and Enter through the window's key handler, as the operator ends a search.
TEST_F(SearchDateWindow, KeysAndCancelEndTheSearchAndGiveTheCallerBack) {
    rt::Window* caller = rt::open("w_checkout");
    auto dw = report(1, christmases);
    // Row 2 has no date and so can never be a hit. If it is still selected afterwards, no search
    // was made.
    dw->selectrow(2, true);
    // The order matters: Enter moves the selection to row 3, so the two cases that expect row 2
    // untouched come first.
    const struct {
        const char* name;
        std::vector<int> keys; // none: the Cancel button
        std::vector<long> selectedAfter;
    } cases[] = {
        {"Cancel", {}, {2}},
        {"Esc", {rt::KeyEscape}, {2}},
        {"Enter", {rt::KeyEnter}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool disabledWhileOpen = false;
        bool openAfter = true;
        openDriven("w_search_date", rt::Parm::of(gstr_search_date::forCaller(caller, dw.get())),
                   [&](rt::Window* w) {
                       disabledWhileOpen = !caller->isEnabled();
                       // A date that would be found is typed in each case, so Cancel and Esc have
                       // to leave without using it.
                       rt::setText(w->control("em_date"), "12/25");
                       endSearch(w, c.keys);
                       openAfter = w->isOpen();
                   });
        EXPECT_TRUE(disabledWhileOpen);
        EXPECT_FALSE(openAfter);
        EXPECT_TRUE(caller->isEnabled());
        EXPECT_EQ(selected(*dw), c.selectedAfter);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SearchDateWindow, TwoMatchingRowsTheUpperOneEveryTime) {
    rt::Window* caller = rt::open("w_checkout");
    auto dw = report(1, christmases);
    // The second round starts with row 3 already current. It must find row 3 again and not go on
    // to row 4, so the search begins at the top each time.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(search(caller, dw.get(), "12/25"));
        EXPECT_EQ(selected(*dw), std::vector<long>{3});
        EXPECT_EQ(dw->getrow(), 3);
    }
    messages.expect("SEARCH");
    // 2023 has no 29 February, and the rows hold the days on either side of it. The search must
    // not slide to 28 February or 1 March.
    auto noLeapDay = report(1, {QDate(2023, 2, 28), QDate(2023, 3, 1)});
    EXPECT_FALSE(search(caller, noLeapDay.get(), "02/29"));
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No Rows found for this Date"});
    EXPECT_TRUE(selected(*noLeapDay).empty());
}

TEST_F(SearchDateWindow, EmptyReportClosesAtOnceAndStaysEnabled) {
    rt::Window* caller = rt::open("w_checkout");
    auto dw = report(1, {});
    messages.expect("SEARCH");
    bool shown = false;
    // With no rows the dialog ends before the steps are run, so the flag stays false. The caller
    // must not be left disabled on this short path either.
    openDriven("w_search_date", rt::Parm::of(gstr_search_date::forCaller(caller, dw.get())),
               [&](rt::Window*) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No Rows available for search"});
    EXPECT_TRUE(caller->isEnabled());
}

TEST_F(SearchDateWindow, MonthAndYearForTheBookingSourceReport) {
    rt::Window* caller = rt::open("w_booking_source");
    gs_current_window = "w_booking_source";
    // Ten rows of 1 April 2009, then row 2 is made null, row 4 becomes 20 March and row 9 becomes
    // 2 March. Indexes count from 0 and rows from 1. A search for 03/2009 must give row 4, the
    // first in the list, although row 9 holds the earlier date.
    std::vector<rt::Value> dates(10, rt::Value(QDate(2009, 4, 1)));
    dates[1] = rt::Value();
    dates[3] = QDate(2009, 3, 20);
    dates[8] = QDate(2009, 3, 2);
    auto dw = report(1, dates);
    // Runs one month search and returns whether the dialog was still open after Search: false
    // after a hit or a miss, true when the field was blank.
    auto run = [&](const QString& typed) {
        bool disabled = false;
        bool openAfter = true;
        openDriven("w_search_monthyear", rt::Parm::of(gstr_search_monthyear{dw.get(), 1, 2026}),
                   [&](rt::Window* w) {
                       disabled = !caller->isEnabled();
                       EXPECT_EQ(rt::text(w->control("st_3")),
                                 "Enter the Date\nto be searched for\nin format - mm/yyyy");
                       rt::setText(w->control("em_date"), typed);
                       w->triggerevent("cb_search", rt::Event::Clicked);
                       openAfter = w->isOpen();
                   });
        EXPECT_TRUE(disabled);
        EXPECT_TRUE(caller->isEnabled());
        return openAfter;
    };
    EXPECT_FALSE(run("03/2009"));
    EXPECT_EQ(selected(*dw), std::vector<long>{4});
    EXPECT_EQ(dw->getrow(), 4);
    messages.expect("SEARCH");
    // Month 13 is treated as a month without rows, so the dialog closes with the not found text.
    // The blank field in the next run keeps it open instead.
    EXPECT_FALSE(run("13/2009"));
    messages.expect("SEARCH");
    EXPECT_TRUE(run(""));
    EXPECT_EQ(messages.log(), (QStringList{"SEARCH: No Rows found for this Reservation Date",
                                           "SEARCH: Date field is blank"}));
}

TEST_F(SearchDateWindow, MonthAndYearUntouchedZeroesAndOtherOpeners) {
    rt::Window* caller = rt::open("w_booking_source");
    auto dw = report(1, {QDate(2009, 3, 20), QDate(2009, 3, 2)});
    // Both rows are from March 2009, so in the third case it is the opener and not the dates that
    // leads to no hit. That case also gets the shorter text and leaves the booking source window
    // enabled.
    const struct {
        const char* name;
        const char* current; // gs_current_window while the dialog is open
        bool touch;          // false: Search on the "00" the dialog starts with
        const char* typed;
        bool callerDisabled;
        const char* message;
    } cases[] = {
        {"untouched 00", "w_booking_source", false, "", true,
         "SEARCH: No Rows found for this Reservation Date"},
        {"month 00", "w_booking_source", true, "00/2009", true,
         "SEARCH: No Rows found for this Reservation Date"},
        {"another opener", "w_income", true, "03/2009", false,
         "SEARCH: No Rows found for this Date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, since the name decides which window is disabled and which
        // text is shown.
        gs_current_window = c.current;
        // Empties the log so that the comparison below sees the box of this round alone.
        messages.clear();
        messages.expect("SEARCH");
        bool disabled = false;
        QString startText;
        bool openAfter = true;
        openDriven("w_search_monthyear", rt::Parm::of(gstr_search_monthyear{dw.get(), 0, 0}),
                   [&](rt::Window* w) {
                       disabled = !caller->isEnabled();
                       // Taken before a case types over the field, to see the zeroes the dialog
                       // starts with.
                       startText = rt::text(w->control("em_date"));
                       if (c.touch)
                           rt::setText(w->control("em_date"), c.typed);
                       w->triggerevent("cb_search", rt::Event::Clicked);
                       openAfter = w->isOpen();
                   });
        EXPECT_TRUE(startText.startsWith("00")) << startText.toStdString();
        EXPECT_EQ(disabled, c.callerDisabled);
        EXPECT_FALSE(openAfter);
        EXPECT_TRUE(caller->isEnabled());
        EXPECT_EQ(messages.log(), QStringList{c.message});
        EXPECT_TRUE(selected(*dw).empty());
    }

    // The loop ends with w_income as the current window, so the name is set back before the empty
    // report is tried.
    gs_current_window = "w_booking_source";
    auto empty = report(1, {});
    messages.clear();
    messages.expect("SEARCH");
    bool shown = false;
    openDriven("w_search_monthyear", rt::Parm::of(gstr_search_monthyear{empty.get(), 0, 0}),
               [&](rt::Window*) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No Rows available for search"});
    EXPECT_TRUE(caller->isEnabled());
}

} // namespace
