/*
 * Drives w_searchname as a user would and checks which row of a guest list ends up selected, which
 * box appears and whether the window stays open. Each test builds a list, passes it with a column
 * name in a gstr_searchname, and works on the window inside the callback given to openDriven.
 * Expected boxes are announced before the window opens, and the log is compared after it.
 */
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/message.h"
#include "tests/utilities/utilitiestest.h"
#include "utilities/gstr_searchname.h"

namespace {

struct TypedName {
    // Becomes the suffix of the gtest name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    const char* typed;
    long found; // 0: "Name is not on file"
};

class SearchNameWindow : public UtilitiesTest, public ::testing::WithParamInterface<TypedName> {
protected:
    // Rows count from 1. Smithson stands before Smith so that a match on the first letters (row 1)
    // can be told from a match on the whole name (row 2).
    std::unique_ptr<rt::DataWindow> guests() {
        return list("guest_name", rt::ColumnType::text(35),
                    {"Smithson", "Smith", "Jones", "O'Brien"});
    }
};

TEST_P(SearchNameWindow, TypedNameAgainstTheList) {
    auto dw = guests();
    // Jones is selected beforehand: a hit must drop this selection, a miss must leave it.
    dw->selectrow(3, true);
    const TypedName& c = GetParam();
    if (!c.found)
        messages.expect("SEARCH");
    bool openAfter = false;
    QString textAfter;
    openDriven("w_searchname", rt::Parm::of(gstr_searchname{dw.get(), "guest_name"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_name"), QString::fromUtf8(c.typed));
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   openAfter = w->isOpen();
                   textAfter = rt::text(w->control("sle_name"));
               });
    if (c.found) {
        EXPECT_FALSE(openAfter);
        EXPECT_EQ(selected(*dw), std::vector<long>{c.found});
        EXPECT_EQ(dw->getrow(), c.found);
        EXPECT_TRUE(messages.shown().empty());
    } else {
        EXPECT_EQ(messages.log(), QStringList{"SEARCH: Name is not on file"});
        EXPECT_TRUE(openAfter);
        EXPECT_EQ(textAfter, "");
        EXPECT_EQ(selected(*dw), std::vector<long>{3});
    }
}

// "sMiTh" stops at row 1, while "smith " with its blank must reach row 2. No listed name starts
// with "smithy" or "sx", yet both must find row 1. The text with quotes has to be compared as
// plain characters: read as a condition, its '1'='1' would hold whatever the name.
INSTANTIATE_TEST_SUITE_P(Names, SearchNameWindow,
                         ::testing::Values(TypedName{"smith_any_case", "sMiTh", 1},
                                           TypedName{"smithy", "smithy", 1},
                                           TypedName{"sx", "sx", 1},
                                           TypedName{"smith_and_a_blank", "smith ", 2},
                                           TypedName{"apostrophe", "O'Brien", 4},
                                           TypedName{"apostrophe_lower", "o'brien", 4},
                                           TypedName{"quote_changes_nothing", "x' or '1'='1", 0},
                                           TypedName{"x", "x", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A TEST_F has no parameter, so GetParam() must not be called here, although the fixture offers
// it.
TEST_F(SearchNameWindow, BlankNameKeepsTheSpacesAndTheDialog) {
    auto dw = guests();
    messages.expect("SEARCH");
    bool openAfter = false;
    openDriven("w_searchname", rt::Parm::of(gstr_searchname{dw.get(), "guest_name"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_name"), "   ");
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   openAfter = w->isOpen();
                   EXPECT_EQ(rt::text(w->control("sle_name")), "   ");
               });
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: Name field is blank"});
    EXPECT_TRUE(openAfter);
}

// Nothing is typed, so checking the name first would report a blank name instead.
TEST_F(SearchNameWindow, EmptyListIsReportedBeforeTheName) {
    auto dw = list("guest_name", rt::ColumnType::text(35), {});
    messages.expect("SEARCH");
    bool openAfter = true;
    openDriven("w_searchname", rt::Parm::of(gstr_searchname{dw.get(), "guest_name"}),
               [&](rt::Window* w) {
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   openAfter = w->isOpen();
               });
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No Rows available for search"});
    EXPECT_FALSE(openAfter);
}

TEST_F(SearchNameWindow, ColumnThatIsNotThereFindsNothing) {
    auto dw = guests();
    messages.expect("SEARCH");
    openDriven("w_searchname", rt::Parm::of(gstr_searchname{dw.get(), "no_such_column"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_name"), "smith");
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   EXPECT_TRUE(w->isOpen());
               });
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: Name is not on file"});
    EXPECT_TRUE(selected(*dw).empty());
}

TEST_F(SearchNameWindow, EnterSearchesEscCancels) {
    auto dw = guests();
    openDriven("w_searchname", rt::Parm::of(gstr_searchname{dw.get(), "guest_name"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_name"), "jon");
                   rt::KeyTracker::install()->press(rt::KeyEscape);
                   rt::KeyTracker::install()->press(rt::KeyEnter);
                   w->key(rt::KeyEnter, 0);
                   EXPECT_FALSE(w->isOpen());
               });
    EXPECT_EQ(selected(*dw), std::vector<long>{3});
    // Enter must not stay held for the second half: the first half shows it winning over a held
    // Esc, so it could turn the cancel into a search.
    rt::KeyTracker::install()->releaseAll();

    // Row 0 addresses the whole list, so the hit of the first half cannot pass for a new one.
    dw->selectrow(0, false);
    openDriven("w_searchname", rt::Parm::of(gstr_searchname{dw.get(), "guest_name"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_name"), "jon");
                   rt::KeyTracker::install()->press(rt::KeyEscape);
                   w->key(rt::KeyEscape, 0);
                   EXPECT_FALSE(w->isOpen());
               });
    EXPECT_TRUE(selected(*dw).empty());
}

} // namespace
