// A name typed into a drop-down finds its entry as the program compares names, not by Qt's
// case rules: "izmir" finds "İzmir Tur", and the list's spelling is what the row keeps. The
// letters typed stay as typed: only a name that is an entry takes the list's spelling, and an
// entry that is what was typed wins over a longer one.
#include "globals/globals.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/datawindow.h"
#include "tests/support/harness.h"
#include "tests/support/userinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace {

RT_DATAOBJECT(d_test_agent_names) {
    rt::DataObjectDef d("d_test_agent_names");
    d.select("SELECT name FROM agent_name_tb ORDER BY place");
    d.column("name", rt::ColumnType::text(35)).at(10, 4, 600);
    return d;
}

// A new booking's agent, a name the clerk may type outside the list, and its card company,
// which must be one of the list.
rt::DataObjectDef bookingForm() {
    rt::DataObjectDef d("d_test_booking_form");
    d.select("SELECT booking_no, agent, card FROM booking_tb WHERE booking_no = 1");
    d.presentation(rt::Presentation::Freeform);
    d.column("booking_no", rt::ColumnType::number()).key().at(600, 20, 300);
    d.column("agent", rt::ColumnType::text(35))
        .at(600, 120, 900)
        .tab(10)
        .dddw("d_test_agent_names", "name", "name", true);
    d.column("card", rt::ColumnType::text(35))
        .at(600, 220, 900)
        .tab(20)
        .dddw("d_test_agent_names", "name", "name");
    d.bandHeight(rt::Band::Detail, 320);
    d.update("booking_tb");
    return d;
}

struct TypedCase {
    const char* name;
    const char* column; // "agent": names outside the list may be typed; "card": list only
    bool listShown;     // the list's entries shown (F4) before the letters are typed
    const char* typed;
    const char* shown; // the box's text once typed
    const char* kept;
};

// The list, a longer entry before the one it begins.
void makeTables() {
    ASSERT_EQ(
        sqlca.executeImmediate("CREATE TABLE agent_name_tb (place integer, name varchar(35))"), 0);
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE booking_tb (booking_no integer PRIMARY KEY, "
                                     "agent varchar(35), card varchar(35))"),
              0);
    int place = 0;
    for (const char* agent : {"Avalon Agency", "İzmir Tur", "Sébastien Voyages", "Tur Plus", "Tur"})
        ASSERT_EQ(sqlca.execute("INSERT INTO agent_name_tb VALUES (?, ?)",
                                {++place, QString::fromUtf8(agent)}),
                  0);
    ASSERT_EQ(sqlca.executeImmediate("INSERT INTO booking_tb VALUES (1, NULL, 'Avalon Agency')"),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
}

void showForm(rt::DataWindow& dw) {
    dw.resize(800, 400);
    dw.setDataObject(bookingForm());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 1);
    dw.show();
    dw.activateWindow();
    QApplication::setActiveWindow(&dw);
}

class TypedName : public LodvaneTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedName, FindsItsEntryByTheProgramsFold) {
    const TypedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeTables());
    rt::DataWindow dw;
    ASSERT_NO_FATAL_FAILURE(showForm(dw));
    const QString column = QString::fromLatin1(c.column);

    ASSERT_TRUE(input::click(dw.viewport(), dw.pointOf(column, 1)));
    auto* box = qobject_cast<QComboBox*>(dw.editor());
    ASSERT_NE(box, nullptr);
    if (c.listShown) {
        ASSERT_TRUE(input::key(Qt::Key_F4));
        ASSERT_TRUE(input::waitFor([box] { return box->view()->isVisible(); }));
    }
    ASSERT_TRUE(input::type(QString::fromUtf8(c.typed)));
    // A box that takes typed text shows the letters as typed, then the rest of an entry.
    EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown));
    if (c.listShown) {
        // Enter takes the entry and puts the list away.
        ASSERT_TRUE(input::key(Qt::Key_Return));
        ASSERT_TRUE(input::waitFor([box] { return !box->view()->isVisible(); }));
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.kept));
    }
    input::tab();
    EXPECT_EQ(dw.getitemstring(1, column), QString::fromUtf8(c.kept));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(
        TypedCase{"SmallLetters", "agent", false, "izmir", "izmir Tur", "İzmir Tur"},
        TypedCase{"FirstCapital", "agent", false, "Izmir", "Izmir Tur", "İzmir Tur"},
        TypedCase{"Capitals", "agent", false, "IZMIR", "IZMIR Tur", "İzmir Tur"},
        TypedCase{"WholeNameInSmallLetters", "agent", false, "izmir tur", "izmir tur", "İzmir Tur"},
        TypedCase{"WholeNameInCapitals", "agent", false, "İZMİR TUR", "İZMİR TUR", "İzmir Tur"},
        TypedCase{"AccentedBeginning", "agent", false, "sé", "sébastien Voyages",
                  "Sébastien Voyages"},
        TypedCase{"NoEntryBegins", "agent", false, "zeno", "zeno", "zeno"},
        TypedCase{"NoEntryInCapitals", "agent", false, "TURKUAZ", "TURKUAZ", "TURKUAZ"},
        TypedCase{"NoEntryPastAnEntry", "agent", false, "AVALON AGENCY Z", "AVALON AGENCY Z",
                  "AVALON AGENCY Z"},
        TypedCase{"EntryBesideALongerOne", "agent", false, "Tur", "Tur", "Tur"},
        TypedCase{"EntryBesideALongerOneInCapitals", "agent", false, "TUR", "TUR", "Tur"},
        TypedCase{"ListOnlySmallLetter", "card", false, "i", "İzmir Tur", "İzmir Tur"},
        TypedCase{"ListOnlyCapitals", "card", false, "IZ", "İzmir Tur", "İzmir Tur"},
        TypedCase{"ListOnlyAccentedCapitals", "card", false, "SÉ", "Sébastien Voyages",
                  "Sébastien Voyages"},
        TypedCase{"ListOnlyNoEntryBegins", "card", false, "x", "Avalon Agency", "Avalon Agency"},
        TypedCase{"ListOnlyEntryBesideALongerOne", "card", false, "tur", "Tur", "Tur"},
        TypedCase{"ListShownSmallLetter", "card", true, "i", "İzmir Tur", "İzmir Tur"},
        TypedCase{"ListShownCapital", "agent", true, "I", "İzmir Tur", "İzmir Tur"},
        TypedCase{"ListShownAccented", "card", true, "sé", "Sébastien Voyages",
                  "Sébastien Voyages"},
        TypedCase{"ListShownEntryBesideALongerOne", "card", true, "TUR", "Tur", "Tur"}),
    [](const auto& info) { return std::string(info.param.name); });

// Space opens a list of entries alone, as in Qt's own box; a letter then finds its entry there.
TEST_F(LodvaneTest, SpaceOpensAListOnlyDropDown) {
    ASSERT_NO_FATAL_FAILURE(makeTables());
    rt::DataWindow dw;
    ASSERT_NO_FATAL_FAILURE(showForm(dw));
    ASSERT_TRUE(input::click(dw.viewport(), dw.pointOf(QStringLiteral("card"), 1)));
    auto* box = qobject_cast<QComboBox*>(dw.editor());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(input::key(Qt::Key_Space));
    ASSERT_TRUE(input::waitFor([box] { return box->view()->isVisible(); }));
    ASSERT_TRUE(input::type(QStringLiteral("s")));
    ASSERT_TRUE(input::key(Qt::Key_Return));
    ASSERT_TRUE(input::waitFor([box] { return !box->view()->isVisible(); }));
    input::tab();
    EXPECT_EQ(dw.getitemstring(1, QStringLiteral("card")), QString::fromUtf8("Sébastien Voyages"));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
}

// A form that goes while its drop-down has the keyboard, its entries shown or not: the
// box's list and focus go after the combo box itself, and what they send on their way must
// not reach the completion as if the box were still one (the sanitizer build stops there).
struct GoneCase {
    const char* name;
    const char* column;
    bool listShown;
};

class GoneWithItsBox : public LodvaneTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneWithItsBox, WhileItHasTheKeyboard) {
    const GoneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeTables());
    auto dw = std::make_unique<rt::DataWindow>();
    ASSERT_NO_FATAL_FAILURE(showForm(*dw));
    ASSERT_TRUE(input::click(dw->viewport(), dw->pointOf(QString::fromLatin1(c.column), 1)));
    QPointer<QComboBox> box = qobject_cast<QComboBox*>(dw->editor());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(input::type(QStringLiteral("t")));
    if (c.listShown) {
        ASSERT_TRUE(input::key(Qt::Key_F4));
        ASSERT_TRUE(input::waitFor([box] { return box->view()->isVisible(); }));
    }
    QPointer<QAbstractItemView> list = box->view();
    dw.reset();
    input::settle();
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boxes, GoneWithItsBox,
                         ::testing::Values(GoneCase{"TypedName", "agent", false},
                                           GoneCase{"TypedNameListShown", "agent", true},
                                           GoneCase{"ListOnly", "card", false},
                                           GoneCase{"ListOnlyShown", "card", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
