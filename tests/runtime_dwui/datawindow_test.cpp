#include "runtime/dwui/editmaskfield.h"
#include "tests/runtime_dwui/dwuifixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

RT_DATAOBJECT(d_test_cities) {
    rt::DataObjectDef d("d_test_cities");
    d.select("SELECT city, country FROM city_tb ORDER BY city");
    d.column("city", rt::ColumnType::text(35)).at(10, 4, 500);
    d.column("country", rt::ColumnType::text(35)).at(520, 4, 500);
    return d;
}

TEST_F(DwUiTest, TabularListShowsItsRowsHeadingsAndTotal) {
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    const auto guests = shown(*dw, "guest");
    EXPECT_EQ(guests,
              (std::map<long, QString>{
                  {1, "Smith, Ann"}, {2, "Brown, Bob"}, {3, "Adams, Cy"}, {4, "Young, Di"}}));
    EXPECT_EQ(shown(*dw, "guest_t"), (std::map<long, QString>{{0, "Guest Name"}}));
    EXPECT_EQ(shown(*dw, "balance")[2], "(15.00)");
    EXPECT_EQ(shown(*dw, "total"), (std::map<long, QString>{{0, "135.75"}}));
    // Repeating months show on the first row of each run only; codes show their display.
    EXPECT_EQ(shown(*dw, "month"),
              (std::map<long, QString>{{1, "Jan"}, {2, ""}, {3, "Feb"}, {4, ""}}));
    const rt::ReportPage page = dw->shownPage();
    EXPECT_EQ(item(page, "balance", 1)->colour, QColor(0, 0, 255)) << "colour expression";
    EXPECT_EQ(item(page, "balance", 2)->colour, QColor(Qt::red)) << "[RED] of the format";
    EXPECT_EQ(item(page, "balance", 3)->colour, QColor(0, 0, 255));
    EXPECT_EQ(item(page, "balance", 4)->colour, QColor(Qt::black));
    // Rows come below the header band, one detail height apart.
    EXPECT_EQ(item(page, "guest", 1)->rect.top(), 130 + 4);
    EXPECT_EQ(item(page, "guest", 2)->rect.top(), 130 + 76 + 4);
}

TEST_F(DwUiTest, FreeFormShowsFieldsAndLabelsAtTheirPlaces) {
    rt::DataWindow dw;
    dw.resize(800, 300);
    dw.setDataObject(form());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(3), 1);
    const rt::ReportPage page = dw.shownPage();
    ASSERT_NE(item(page, "guest", 1), nullptr);
    EXPECT_EQ(item(page, "guest", 1)->text, "Adams, Cy");
    EXPECT_EQ(item(page, "guest", 1)->rect, QRect(600, 120, 900, 64));
    EXPECT_EQ(item(page, "balance", 1)->text, "70.25");
    ASSERT_NE(item(page, "guest_t", 1), nullptr);
    EXPECT_EQ(item(page, "guest_t", 1)->text, "Guest Name");
    EXPECT_EQ(item(page, "guest_t", 1)->rect.topLeft(), QPoint(20, 120));
    EXPECT_EQ(dw.retrieve(99), 0);
    EXPECT_EQ(shown(dw, "guest").size(), 0u);
}

TEST_F(DwUiTest, ClickMakesTheRowCurrentAndRaisesTheEvents) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    std::vector<long> focus;
    std::vector<std::pair<long, QString>> clicks, doubles, rights;
    dw->rowfocuschanged = [&focus](long row) {
        focus.push_back(row);
    };
    dw->clicked = [&clicks](long row, const QString& o) {
        clicks.emplace_back(row, o);
    };
    dw->doubleclicked = [&doubles](long row, const QString& o) {
        doubles.emplace_back(row, o);
    };
    dw->rbuttondown = [&rights](long row, const QString& o) {
        rights.emplace_back(row, o);
    };

    const QPoint row3 = dw->pointOf("stay_no", 3);
    ASSERT_GE(row3.x(), 0);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, row3);
    EXPECT_EQ(dw->getrow(), 3);
    EXPECT_EQ(dw->getclickedrow(), 3);
    EXPECT_EQ(focus, std::vector<long>{3});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(3L, QString("stay_no")));
    EXPECT_EQ(dw->getobjectatpointer(), "stay_no\t3");

    // A heading is off every row: clicked row 0, the current row stays.
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest_t", 0));
    EXPECT_EQ(dw->getclickedrow(), 0);
    EXPECT_EQ(dw->getrow(), 3);
    EXPECT_EQ(dw->getobjectatpointer(), "guest_t\t0");
    EXPECT_EQ(clicks.back(), std::make_pair(0L, QString("guest_t")));

    QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 2));
    ASSERT_FALSE(doubles.empty());
    EXPECT_EQ(doubles.back(), std::make_pair(2L, QString("guest")));
    QTest::mouseClick(dw->viewport(), Qt::RightButton, {}, dw->pointOf("balance", 4));
    ASSERT_EQ(rights.size(), 1u);
    EXPECT_EQ(rights[0], std::make_pair(4L, QString("balance")));

    // Empty space below the rows.
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, QPoint(5, dw->viewport()->height() - 3));
    EXPECT_EQ(dw->getclickedrow(), 0);
    EXPECT_EQ(dw->getobjectatpointer(), "");

    // The keyboard moves the current row.
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("stay_no", 1));
    ASSERT_EQ(dw->getrow(), 1);
    QTest::keyClick(dw.get(), Qt::Key_Down);
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(focus.back(), 2);
    // Once the row has moved since the click, the clicked row is the current one: a
    // Clicked event raised now stands for the row in focus, not the one clicked before.
    EXPECT_EQ(dw->getclickedrow(), 2);
    QTest::keyClick(dw.get(), Qt::Key_End);
    EXPECT_EQ(dw->getrow(), 4);
    dw->scrolltorow(3);
    EXPECT_EQ(dw->getclickedrow(), 3);
}

TEST_F(DwUiTest, TypedValueInAMaskedFieldGoesThroughAcceptText) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    std::vector<QString> changed;
    dw->itemchanged = [&changed](long, const QString& column, const QString& data) {
        changed.push_back(column + "=" + data);
        return 0;
    };
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("arrival", 2));
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(dw->getcolumnname(), "arrival");
    auto* editor = qobject_cast<rt::EditMaskField*>(dw->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editMask().kind(), rt::EditMask::Kind::Date);
    editor->clear();
    QTest::keyClicks(editor, "12/24/2026");
    EXPECT_EQ(dw->gettext(), "12/24/2026");
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(dw->getitemdate(2, "arrival"), QDate(2026, 12, 24));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(changed[0].startsWith("arrival="));
}

TEST_F(DwUiTest, PatternMaskShowsItsSlashAndStoresTheDigitsAlone) {
    rt::DataObjectDef d = form();
    d.findColumn("city")->mask("00/0000"); // an expiry month and year
    const auto shownForm = makeForm(d);
    rt::DataWindow& dw = *shownForm;
    ASSERT_EQ(dw.setitem(1, "city", "122027"), 1);
    EXPECT_EQ(shown(dw, "city")[1], "12/2027");
    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.pointOf("city", 1));
    auto* editor = qobject_cast<rt::EditMaskField*>(dw.editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "12/2027");
    editor->clear();
    QTest::keyClicks(editor, "01x2028");
    EXPECT_EQ(editor->text(), "012028") << "only digits go into the places";
    EXPECT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(1, "city"), "012028");
    EXPECT_EQ(shown(dw, "city")[1], "01/2028");
}

TEST_F(DwUiTest, DropDownDataWindowOffersItsRows) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("city", 1));
    auto* box = qobject_cast<QComboBox*>(dw->editor());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Bath");
    EXPECT_EQ(box->itemText(2), "York");
    EXPECT_EQ(box->currentText(), "Leeds");
    EXPECT_TRUE(box->isEditable()) << "values outside the list are allowed";
    EXPECT_GE(box->view()->minimumWidth(), box->width() * 3 / 2 - 2) << "width percentage";
    // The list shows the child's rows with all their columns.
    ASSERT_EQ(box->model()->columnCount(), 2);
    EXPECT_EQ(box->model()->index(2, 0).data().toString(), "York");
    EXPECT_EQ(box->model()->index(2, 1).data().toString(), "England");
    auto* table = qobject_cast<QTableView*>(box->view());
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isColumnHidden(1));
    box->setCurrentIndex(2);
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(dw->getitemstring(1, "city"), "York");

    // A code table offers its display values; the data value is stored.
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("confirmed", 2));
    auto* codes = qobject_cast<QComboBox*>(dw->editor());
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes->count(), 2);
    EXPECT_FALSE(codes->isEditable());
    codes->setCurrentIndex(codes->findText("Yes"));
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(dw->getitemstring(2, "confirmed"), "Yes");
}

TEST_F(DwUiTest, HeadingBorderChangesByModify) {
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    EXPECT_EQ(item(dw->shownPage(), "guest_t")->border, 6);
    EXPECT_EQ(dw->modify("guest_t.Border=5"), "");
    EXPECT_EQ(item(dw->shownPage(), "guest_t")->border, 5);
    EXPECT_EQ(item(dw->shownPage(), "balance_t")->border, 6);
    dw->modify("_t.Border=6"); // names no object: ignored
    EXPECT_EQ(item(dw->shownPage(), "guest_t")->border, 5);
}

TEST_F(DwUiTest, FilterHidesRowsOnScreen) {
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    ASSERT_EQ(dw->setfilter("city = 'Leeds'"), 1);
    dw->filter();
    EXPECT_EQ(shown(*dw, "guest"), (std::map<long, QString>{{1, "Smith, Ann"}, {2, "Adams, Cy"}}));
    EXPECT_EQ(shown(*dw, "total"), (std::map<long, QString>{{0, "150.75"}}));
    dw->setfilter("");
    dw->filter();
    EXPECT_EQ(shown(*dw, "guest").size(), 4u);
}

TEST_F(DwUiTest, SelectedRowsAndZoom) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    const QPoint at100 = dw->pointOf("guest", 2);
    EXPECT_EQ(dw->modify("DataWindow.Zoom=50"), "");
    EXPECT_EQ(dw->zoom(), 50);
    const QPoint at50 = dw->pointOf("guest", 2);
    EXPECT_NEAR(at50.y(), at100.y() / 2, 2);
    dw->selectrow(2, true);
    const QImage shot = dw->viewport()->grab().toImage();
    const QColor highlight = dw->palette().color(QPalette::Highlight);
    EXPECT_EQ(shot.pixelColor(2, at50.y()), highlight);
    EXPECT_NE(shot.pixelColor(2, dw->pointOf("guest", 3).y()), highlight);

    // The cell being edited keeps the look of the cell: its font at the zoom, its alignment.
    dw->setZoom(200);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 1));
    auto* edit = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QFontInfo(edit->font()).family(), "Liberation Sans");
    EXPECT_DOUBLE_EQ(edit->font().pointSizeF(), 20.0);
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
}

TEST_F(DwUiTest, CheckBoxMultiLineProtectAndTabOrder) {
    rt::DataObjectDef d = form();
    d.select("SELECT stay_no, guest, city, balance, confirmed FROM stay_tb WHERE stay_no = :no");
    d.findColumn("guest")->multiline(12).at(600, 120, 900, 90);
    d.findColumn("city")->tab(30);
    d.findColumn("balance")->tab(20).protect("0\tif(balance > 50, 1, 0)");
    d.column("confirmed", rt::ColumnType::text(5)).at(600, 360, 200).tab(40).checkbox("Yes", "No");
    const auto shownForm = makeForm(d);
    rt::DataWindow& dw = *shownForm;

    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.pointOf("guest", 1));
    ASSERT_EQ(dw.getcolumnname(), "guest");
    auto* note = qobject_cast<QPlainTextEdit*>(dw.editor());
    ASSERT_NE(note, nullptr);
    note->setPlainText("Brown, Robert Junior");
    EXPECT_EQ(note->toPlainText(), "Brown, Rober") << "the limit cuts what is typed";
    EXPECT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(1, "guest"), "Brown, Rober");

    // Tab follows the tab order: guest 10, balance 20 (open: -15.00), city 30, confirmed 40.
    // In the multi-line edit too it moves on instead of typing a tab.
    QTest::keyClick(note, Qt::Key_Tab);
    EXPECT_EQ(dw.getcolumnname(), "balance");
    EXPECT_EQ(dw.getitemstring(1, "guest"), "Brown, Rober");
    EXPECT_TRUE(dw.focusNextPrevChild(true));
    EXPECT_EQ(dw.getcolumnname(), "city");
    EXPECT_TRUE(dw.focusNextPrevChild(true));
    EXPECT_EQ(dw.getcolumnname(), "confirmed");
    auto* box = qobject_cast<QCheckBox*>(dw.editor());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    EXPECT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(1, "confirmed"), "Yes");
    EXPECT_EQ(shown(dw, "confirmed")[1], QString::fromUtf8("\u2611"));

    // A protected column is passed over and opens no editor.
    ASSERT_EQ(dw.retrieve(1), 1); // balance 80.50: protected
    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.pointOf("balance", 1));
    EXPECT_NE(dw.getcolumnname(), "balance");
    EXPECT_EQ(qobject_cast<QLineEdit*>(dw.editor()), nullptr);
}

TEST_F(DwUiTest, ListWithoutPositionsShowsEveryColumnUnderItsName) {
    rt::DataObjectDef d("d_test_plain");
    d.select("SELECT city, country FROM city_tb ORDER BY city");
    d.column("city", rt::ColumnType::text(35));
    d.column("country", rt::ColumnType::text(35));
    rt::DataWindow dw;
    dw.resize(600, 300);
    dw.setDataObject(d);
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 3);
    EXPECT_EQ(shown(dw, "city_t")[0], "city");
    EXPECT_EQ(shown(dw, "city"), (std::map<long, QString>{{1, "Bath"}, {2, "Leeds"}, {3, "York"}}));
    EXPECT_EQ(shown(dw, "country")[3], "England");
}

TEST_F(DwUiTest, UpdateAndFindAreTheRowStores) {
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    EXPECT_EQ(dw->find("city = 'York'", 1, dw->rowcount()), 2);
    ASSERT_EQ(dw->setitem(2, "guest", "Brown, Robert"), 1);
    EXPECT_EQ(dw->update(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    QString guest;
    sqlca.selectInto("SELECT guest FROM stay_tb WHERE stay_no = 2", {}, {&guest});
    EXPECT_EQ(guest, "Brown, Robert");
}

TEST_F(DwUiTest, LeavingTheDataWindowAcceptsTheTypedText) {
    auto dw = makeList();
    QWidget other;
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 4));
    auto* edit = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(edit, nullptr);
    edit->end(false);
    QTest::keyClicks(edit, " Jr");
    EXPECT_EQ(dw->getitemstring(4, "guest"), "Young, Di") << "not taken over while typing";
    emit qApp->focusChanged(edit, &other);
    EXPECT_EQ(dw->getitemstring(4, "guest"), "Young, Di Jr");
}

// A row just added takes typing at once, though the DataWindow, not its cell, has the
// keyboard; keys that move or command stay with the DataWindow.
TEST_F(DwUiTest, TypingIntoTheDataWindowGoesToTheCurrentCell) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    const long row = dw->insertrow(0);
    dw->scrolltorow(row);
    dw->setcolumn("guest");
    auto* edit = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(dw.get(), "Ann");
    EXPECT_EQ(edit->text(), "Ann");
    QTest::keyClick(dw.get(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "An");
    QTest::keyClick(dw.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "An");
    QTest::keyClick(dw.get(), Qt::Key_Up);
    EXPECT_EQ(dw->getrow(), row - 1);
}

TEST_F(DwUiTest, TabPastTheLastColumnGoesOnToTheNextRow) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    std::vector<long> focus;
    dw->rowfocuschanged = [&focus](long row) {
        focus.push_back(row);
    };
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("confirmed", 1));
    ASSERT_EQ(dw->getrow(), 1);
    ASSERT_EQ(dw->getcolumnname(), "confirmed");
    focus.clear();
    // Tab orders: guest 10, city 20, balance 30, arrival 40, confirmed 50.
    EXPECT_TRUE(dw->focusNextPrevChild(true));
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(dw->getcolumnname(), "guest");
    EXPECT_EQ(focus, std::vector<long>{2});
    // The key itself, pressed in the open editor, goes the same way.
    QTest::keyClick(dw->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dw->getrow(), 1);
    EXPECT_EQ(dw->getcolumnname(), "confirmed");
    QTest::keyClick(dw->editor(), Qt::Key_Tab);
    QTest::keyClick(dw->editor(), Qt::Key_Tab);
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(dw->getcolumnname(), "city");
    // Back Tab on the first row's first column and Tab on the last row's last column stay.
    dw->setrow(1);
    dw->setcolumn("guest");
    EXPECT_TRUE(dw->focusNextPrevChild(false));
    EXPECT_EQ(dw->getrow(), 1);
    EXPECT_EQ(dw->getcolumnname(), "guest");
    dw->setrow(4);
    dw->setcolumn("confirmed");
    EXPECT_TRUE(dw->focusNextPrevChild(true));
    EXPECT_EQ(dw->getrow(), 4);
    EXPECT_EQ(dw->getcolumnname(), "confirmed");
}

TEST_F(DwUiTest, AValueAScriptSetsInTheEditedCellShowsInItsEditor) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 2));
    auto* edit = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(edit, nullptr);
    edit->setText("Brown, Robert");
    ASSERT_EQ(dw->accepttext(), 1);
    dw->setitem(2, "guest", QStringLiteral("Green, Bo"));
    QCoreApplication::processEvents();
    edit = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Green, Bo");
    // What is being typed stays while a script changes nothing of it.
    edit->end(false);
    QTest::keyClicks(edit, "b");
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<QLineEdit*>(dw->editor())->text(), "Green, Bob");
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(dw->getitemstring(2, "guest"), "Green, Bob");
}

// A list scrolled to a row while its window is still being opened (not shown, its view
// not laid out yet) shows that row once the window appears.
TEST_F(DwUiTest, ARowScrolledToBeforeTheWindowShowsIsInView) {
    for (int n = 5; n <= 60; ++n)
        ASSERT_EQ(sqlca.execute("INSERT INTO stay_tb (stay_no, guest) VALUES (?, ?)",
                                {n, QStringLiteral("Guest %1").arg(n)}),
                  0);
    ASSERT_EQ(sqlca.commit(), 0);
    QWidget window;
    auto* dw = new rt::DataWindow(&window);
    dw->setGeometry(0, 0, 900, 400);
    dw->setDataObject(list());
    dw->settransobject(sqlca);
    ASSERT_EQ(dw->retrieve(), 60);
    dw->scrolltorow(30);
    window.resize(900, 400);
    window.show();
    // Shown, it lays out its view as the events it posted are run.
    (void)QTest::qWaitFor([&dw] { return shown(*dw, "guest").count(30) == 1; }, 60000);
    const auto guests = shown(*dw, "guest");
    ASSERT_FALSE(guests.empty());
    EXPECT_EQ(guests.count(30), 1u)
        << "rows shown: " << guests.begin()->first << " to " << guests.rbegin()->first;
}

// A row scrolled to is in view, and the rows shown run on from the top without a gap,
// whether each row is one band or groups put headers and trailers between them.
TEST_F(DwUiTest, RowsScrolledToAreShownInOrderWithOrWithoutGroups) {
    for (int n = 5; n <= 90; ++n)
        ASSERT_EQ(sqlca.execute(
                      "INSERT INTO stay_tb (stay_no, guest, city) VALUES (?, ?, ?)",
                      {n, QStringLiteral("Guest %1").arg(n), QStringLiteral("City %1").arg(n / 7)}),
                  0);
    ASSERT_EQ(sqlca.commit(), 0);
    for (const bool grouped : {false, true}) {
        rt::DataObjectDef def = list();
        if (grouped)
            def.group({"city"}, 60, 40);
        rt::DataWindow dw;
        dw.resize(900, 400);
        dw.setDataObject(def);
        dw.settransobject(sqlca);
        ASSERT_EQ(dw.retrieve(), 90);
        dw.show();
        for (const long row : {1L, 45L, 90L, 12L}) {
            dw.scrolltorow(row);
            const auto guests = shown(dw, "guest");
            ASSERT_FALSE(guests.empty()) << "grouped " << grouped << ", row " << row;
            EXPECT_EQ(guests.count(row), 1u) << "grouped " << grouped << ", row " << row;
            EXPECT_EQ(guests.rbegin()->first - guests.begin()->first + 1, long(guests.size()))
                << "grouped " << grouped << ", row " << row;
        }
    }
}

struct EnteredCell {
    const char* name;
    const char* clicked; // column clicked in row 2
    int tabs;            // then Tab pressed this many times
    const char* typed;
    const char* column; // the column typed into
    const char* stored;
};

class DwUiEnteredCell : public DwUiTest, public testing::WithParamInterface<EnteredCell> {};

// A cell entered by a click or by Tab shows its text selected: what is typed replaces it,
// as in any form, instead of being added to the end of the proposed value.
TEST_P(DwUiEnteredCell, TypingReplacesItsText) {
    const EnteredCell& c = GetParam();
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf(c.clicked, 2));
    for (int i = 0; i < c.tabs; ++i)
        QTest::keyClick(dw->editor(), Qt::Key_Tab);
    ASSERT_EQ(dw->getcolumnname(), c.column);
    auto* edit = qobject_cast<QLineEdit*>(dw->editor());
    if (auto* box = qobject_cast<QComboBox*>(dw->editor()))
        edit = box->lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->text().isEmpty());
    EXPECT_EQ(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->text(), c.typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(dw->getitemstring(2, c.column), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DwUiEnteredCell,
    testing::Values(EnteredCell{"ClickedAmount", "balance", 0, "200", "balance", "200.00"},
                    EnteredCell{"TabbedAmount", "guest", 2, "200", "balance", "200.00"},
                    EnteredCell{"ClickedName", "guest", 0, "Bo Brown", "guest", "Bo Brown"},
                    EnteredCell{"TabbedListEntry", "guest", 1, "Hull", "city", "Hull"},
                    EnteredCell{"TabbedDate", "balance", 1, "03/15/2026", "arrival", "2026-03-15"}),
    [](const testing::TestParamInfo<EnteredCell>& i) { return std::string(i.param.name); });

struct TooLarge {
    const char* name;
    int digits;
    bool parsed; // a number at all, refused for its size: the message says how many digits
};

class DwUiTooLarge : public DwUiTest, public testing::WithParamInterface<TooLarge> {};

// A number with more digits than an amount can hold is refused as any other wrong entry:
// its message shows, the cell keeps the keyboard and the text, and the click goes nowhere.
TEST_P(DwUiTooLarge, ANumberTooLargeForTheCellIsRefused) {
    auto dw = makeList();
    dw->show();
    QApplication::setActiveWindow(dw.get());
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 1));
    const QString typed(GetParam().digits, u'3');
    QTest::keyClicks(QApplication::focusWidget(), typed);
    messages.expect(QStringLiteral("DataWindow Error"));
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 2));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Item '%1' does not pass validation test.").arg(typed) +
                  (GetParam().parsed ? QStringLiteral("\nThis item takes at most 13 digits "
                                                      "before the decimal point.")
                                     : QString()));
    EXPECT_EQ(dw->getrow(), 1);
    EXPECT_EQ(dw->getcolumnname(), "balance");
    EXPECT_EQ(dw->gettext(), typed);
    EXPECT_EQ(dw->getitemstring(1, "balance"), "80.50");
    // The cell has the keyboard, its text selected: what is typed replaces it, and is taken.
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());
    QTest::keyClicks(QApplication::focusWidget(), "12");
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 2));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(dw->getitemstring(1, "balance"), "12.00");
    EXPECT_EQ(dw->getrow(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Digits, DwUiTooLarge,
    // More than a mantissa holds; as many as it holds, but not at the column's two places;
    // more than the database keeps before the point at two places (13).
    testing::Values(TooLarge{"Forty", 40, false}, TooLarge{"ThirtyNine", 39, false},
                    TooLarge{"ThirtySeven", 37, true}, TooLarge{"Fourteen", 14, true}),
    [](const testing::TestParamInfo<TooLarge>& i) { return std::string(i.param.name); });

struct Leaving {
    const char* name;
    Qt::Key key; // Qt::Key_unknown: a click on another row's name
};

class DwUiRefusedLeaving : public DwUiTest, public testing::WithParamInterface<Leaving> {};

// Forty digits in an amount are refused however the cell is left: after the message the
// cell keeps the keyboard with the refused text selected, so that what is typed next
// replaces it instead of being added to it.
TEST_P(DwUiRefusedLeaving, TheRefusedTextStaysSelected) {
    auto dw = makeList();
    dw->show();
    QApplication::setActiveWindow(dw.get());
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 2));
    const QString typed(40, u'4');
    QTest::keyClicks(QApplication::focusWidget(), typed);
    messages.expect(QStringLiteral("DataWindow Error"));
    if (GetParam().key == Qt::Key_unknown)
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 3));
    else
        QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(dw->getcolumnname(), "balance");
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, dw->editor());
    EXPECT_EQ(cell->selectedText(), typed);
    QTest::keyClicks(cell, "12");
    EXPECT_EQ(dw->gettext(), "12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(dw->getitemstring(2, "balance"), "12.00");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DwUiRefusedLeaving,
    testing::Values(Leaving{"Tab", Qt::Key_Tab}, Leaving{"BackTab", Qt::Key_Backtab},
                    Leaving{"Down", Qt::Key_Down}, Leaving{"Click", Qt::Key_unknown}),
    [](const testing::TestParamInfo<Leaving>& i) { return std::string(i.param.name); });

struct End {
    const char* name;
    Qt::Key key;
    long row; // the row whose only cell the key leaves nowhere to go from
};

void PrintTo(const End& e, std::ostream* os) {
    *os << e.name;
}

class DwUiRefusedAtTheEnd : public DwUiTest, public testing::WithParamInterface<End> {};

// Tab from the last cell of the last row, and Back Tab from the first cell of the first,
// have no cell to go to, and check the text all the same, as a click elsewhere does: forty
// digits are refused, the cell keeps the keyboard with them selected, and what is typed
// next replaces them.
TEST_P(DwUiRefusedAtTheEnd, TheTextIsCheckedAndStaysSelected) {
    rt::DataObjectDef def = list();
    for (rt::ColumnDef& c : def.columns)
        c.tabOrder = c.name == QLatin1String("balance") ? 10 : 0;
    rt::DataWindow dw;
    dw.resize(900, 400);
    dw.setDataObject(def);
    dw.settransobject(sqlca);
    dw.show();
    QApplication::setActiveWindow(&dw);
    ASSERT_EQ(dw.retrieve(), 4);
    const long row = GetParam().row;
    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.pointOf("balance", row));
    ASSERT_EQ(dw.getcolumnname(), "balance");
    const QString typed(40, u'4');
    QTest::keyClicks(QApplication::focusWidget(), typed);
    messages.expect(QString());
    QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    ASSERT_EQ(messages.shown().size(), 1u) << "no refusal";
    EXPECT_TRUE(messages.shown()[0].text.contains(typed))
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(dw.getrow(), row);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, dw.editor());
    EXPECT_EQ(cell->selectedText(), typed);
    QTest::keyClicks(cell, "12");
    EXPECT_EQ(dw.gettext(), "12");
    QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(dw.getitemstring(row, "balance"), "12.00");
}

INSTANTIATE_TEST_SUITE_P(Keys, DwUiRefusedAtTheEnd,
                         testing::Values(End{"TabFromTheLastCell", Qt::Key_Tab, 4},
                                         End{"BackTabFromTheFirstCell", Qt::Key_Backtab, 1}),
                         [](const testing::TestParamInfo<End>& i) {
                             return std::string(i.param.name);
                         });

// As many digits as the database keeps before the point are taken.
TEST_F(DwUiTest, AnAmountOfThirteenDigitsIsTaken) {
    auto dw = makeList();
    dw->show();
    QApplication::setActiveWindow(dw.get());
    ASSERT_EQ(dw->retrieve(), 4);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 1));
    QTest::keyClicks(QApplication::focusWidget(), QString(13, u'9'));
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("guest", 2));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(dw->getitemstring(1, "balance"), QString(13, u'9') + QStringLiteral(".00"));
}

// The current cell's field shows while the keyboard is elsewhere (the first cell of a
// form whose window just opened, a cell left for another control): the click that brings
// the keyboard back into the field enters the cell, so what is typed replaces its text. A
// click in the field once it has the keyboard places the cursor, as in any form.
TEST_F(DwUiTest, AClickBackIntoTheCurrentCellSelectsItsText) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 0, 200, 30);
    auto* dw = new rt::DataWindow(&window);
    dw->setGeometry(0, 40, 900, 300);
    dw->setDataObject(list());
    dw->settransobject(sqlca);
    window.resize(900, 360);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(dw->retrieve(), 4);
    for (auto [column, typed] : {std::pair{"guest", "Bo Brown"}, {"city", "Hull"}}) {
        SCOPED_TRACE(column);
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf(column, 2));
        ASSERT_EQ(dw->getcolumnname(), column);
        QTest::mouseClick(other, Qt::LeftButton);
        ASSERT_TRUE(other->hasFocus());
        auto* edit = qobject_cast<QLineEdit*>(dw->editor());
        if (auto* box = qobject_cast<QComboBox*>(dw->editor()))
            edit = box->lineEdit();
        ASSERT_NE(edit, nullptr);
        const QString before = edit->text();
        const QPoint inside(edit->width() - 4, edit->height() / 2);
        QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
        EXPECT_TRUE(edit->hasFocus() || edit->focusProxy() == QApplication::focusWidget() ||
                    QApplication::focusWidget() == dw->editor());
        EXPECT_EQ(edit->selectedText(), before);
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        EXPECT_EQ(edit->text(), typed);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        EXPECT_FALSE(edit->hasSelectedText());
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(dw->getitemstring(2, column), typed);
    }
}

// A value typed into a cell, then a click on another row whose clicked handler moves the
// current row itself (as a list's highlight does): the value typed is kept. A value the
// cell refuses keeps the cell, and the click goes nowhere.
TEST_F(DwUiTest, AClickOnAnotherRowKeepsWhatWasTyped) {
    auto dw = makeList();
    dw->show();
    QApplication::setActiveWindow(dw.get());
    ASSERT_EQ(dw->retrieve(), 4);
    std::vector<long> clickedRows;
    dw->clicked = [&](long row, const QString&) {
        clickedRows.push_back(row);
        if (row > 0) {
            dw->scrolltorow(row);
            dw->setcolumn("balance");
            dw->setFocus();
        }
    };
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 1));
    QTest::keyClicks(QApplication::focusWidget(), "99");
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 2));
    EXPECT_EQ(dw->getitemstring(1, "balance"), "99.00");
    EXPECT_EQ(dw->getrow(), 2);

    // Typed while the handler left the keyboard with the DataWindow: the key enters the
    // cell and replaces its text.
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(dw->gettext(), "12");
    messages.expect(QString());
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("balance", 3));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(dw->getitemstring(2, "balance"), "-15.00");
    EXPECT_EQ(clickedRows, (std::vector<long>{1, 2}));
}

// A kept value that is no entry of its list still shows when the cell is entered, and
// stays kept until an entry is picked.
TEST_F(DwUiTest, AListCellShowsAKeptValueOutsideItsEntries) {
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    ASSERT_EQ(dw->setitem(2, "confirmed", "Maybe"), 1);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("confirmed", 2));
    auto* box = qobject_cast<QComboBox*>(dw->editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText(), "Maybe");
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(dw->getitemstring(2, "confirmed"), "Maybe");
    QTest::keyClicks(box, "Y");
    EXPECT_EQ(box->currentText(), "Yes");
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(dw->getitemstring(2, "confirmed"), "Yes");
}

// A list entry whose shown text differs from the value kept shows its text in the cell's
// editor, not an empty box.
TEST_F(DwUiTest, AListCellShowsTheEntryOfItsKeptValue) {
    auto def = list();
    def.findColumn("confirmed")->dropdownlist(QStringLiteral("Booked\tYes/Pending\tNo/"));
    rt::DataWindow dw;
    dw.resize(900, 400);
    dw.setDataObject(def);
    dw.settransobject(sqlca);
    dw.show();
    ASSERT_EQ(dw.retrieve(), 4);
    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.pointOf("confirmed", 2));
    auto* box = qobject_cast<QComboBox*>(dw.editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "Pending");
    EXPECT_EQ(dw.getitemstring(2, "confirmed"), "No");
}
