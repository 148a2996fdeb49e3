/*
 * Checks the number search window against small room lists: the row it selects, the text it
 * refuses and the ways it closes. The parameterized test types one text per case and expects
 * either a selected row with the window closed, or a box with the window still open and the
 * selection untouched. The other tests cover an empty list and the Cancel, Esc and Enter endings.
 */
#include "runtime/ui/controlfactory.h"
#include "tests/utilities/utilitiestest.h"
#include "utilities/gstr_searchnumber.h"

namespace {

struct TypedNumber {
    const char* name;
    const char* typed;
    long found;          // 0: refused or not on file
    const char* message; // the box shown, "" for none
};

class SearchNumberWindow : public UtilitiesTest,
                           public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(SearchNumberWindow, TypedNumberAgainstTheList) {
    // Rows 2 and 4 both hold 12, and the first must win. Rows 1 and 3 start selected, so a hit on
    // 102 must still drop row 1, and a refusal must leave both.
    auto dw = list("room_number", rt::ColumnType::number(), {101, 12, 102, 12});
    dw->selectrow(1, true);
    dw->selectrow(3, true);
    const TypedNumber& c = GetParam();
    // An empty message means that no box is announced for the case.
    if (*c.message)
        messages.expect("SEARCH");
    bool openAfter = false;
    QString textAfter;
    openDriven("w_searchnumber", rt::Parm::of(gstr_searchnumber{dw.get(), "room_number"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_number"), QString::fromUtf8(c.typed));
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   openAfter = w->isOpen();
                   textAfter = rt::text(w->control("sle_number"));
               });
    if (c.found) {
        EXPECT_FALSE(openAfter);
        EXPECT_EQ(selected(*dw), std::vector<long>{c.found});
        EXPECT_EQ(dw->getrow(), c.found);
    } else {
        EXPECT_EQ(messages.log(), QStringList{QString("SEARCH: ") + c.message});
        EXPECT_TRUE(openAfter);
        // Refused text is cleared, even blanks, which the name search leaves in its field.
        EXPECT_EQ(textAfter, "");
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(selected(*dw), (std::vector<long>{1, 3}));
    }
}

// "+12.00" must equal the stored 12 by value, not by spelling. "0 or 1=1" must be refused as no
// number, not evaluated as a condition.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SearchNumberWindow,
    ::testing::Values(TypedNumber{"first_of_two", "12", 2, ""},
                      TypedNumber{"blanks_around", "  102 ", 3, ""},
                      TypedNumber{"sign_and_point", "+12.00", 2, ""},
                      TypedNumber{"not_on_file", "99", 0, "Number is not on file"},
                      TypedNumber{"blanks", "   ", 0, "Number is not valid or is blank"},
                      TypedNumber{"letter", "1o1", 0, "Number is not valid or is blank"},
                      TypedNumber{"expression", "0 or 1=1", 0, "Number is not valid or is blank"}),
    [](const auto& info) { return std::string(info.param.name); });

// "abc" is no number either, so the expected box proves that the list is checked before the text.
TEST_F(SearchNumberWindow, EmptyListClosesWhateverWasTyped) {
    auto dw = list("room_number", rt::ColumnType::number(), {});
    messages.expect("SEARCH");
    openDriven("w_searchnumber", rt::Parm::of(gstr_searchnumber{dw.get(), "room_number"}),
               [&](rt::Window* w) {
                   rt::setText(w->control("sle_number"), "abc");
                   w->triggerevent("cb_search", rt::Event::Clicked);
                   EXPECT_FALSE(w->isOpen());
               });
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No Rows available for search"});
}

// Cancel and Esc leave the list as it was; Enter searches, also with Esc held too.
TEST_F(SearchNumberWindow, CancelEscAndEnter) {
    // The cases share this list, so their order matters: the two that cancel must run while row 1
    // is still selected, before Enter moves the selection to row 3.
    auto dw = list("room_number", rt::ColumnType::number(), {101, 12, 102});
    dw->selectrow(1, true);
    const struct {
        const char* name;
        std::vector<int> keys; // none: the Cancel button
        std::vector<long> selectedAfter;
    } cases[] = {
        {"Cancel", {}, {1}},
        {"Esc", {rt::KeyEscape}, {1}},
        {"Enter and Esc", {rt::KeyEscape, rt::KeyEnter}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool openAfter = true;
        openDriven("w_searchnumber", rt::Parm::of(gstr_searchnumber{dw.get(), "room_number"}),
                   [&](rt::Window* w) {
                       rt::setText(w->control("sle_number"), "102");
                       endSearch(w, c.keys);
                       openAfter = w->isOpen();
                   });
        EXPECT_FALSE(openAfter);
        EXPECT_EQ(selected(*dw), c.selectedAfter);
    }
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
