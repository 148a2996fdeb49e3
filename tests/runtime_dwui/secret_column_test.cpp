/*
 * Checks that a secret column hides its value both in the rows and in the editor, while the row
 * still stores what was typed. The test retrieves four rows, blanks two of them, then clicks into
 * a third and types a new value.
 */
#include "tests/runtime_dwui/dwuifixture.h"

#include <QLineEdit>

namespace {

// The guest column kept as a secret: typed hidden, never shown.
rt::DataObjectDef secretList() {
    rt::DataObjectDef d("d_test_secret");
    d.select("SELECT stay_no, guest FROM stay_tb ORDER BY stay_no");
    d.presentation(rt::Presentation::Tabular);
    d.column("stay_no", rt::ColumnType::number()).key().at(10, 4, 200);
    // The 4 is expected both as the mask's length and as the editor's limit, so "Smith, Ann" shows
    // as "****" and its length stays hidden.
    d.column("guest", rt::ColumnType::text(35)).at(220, 4, 700).tab(10).secret(4);
    d.bandHeight(rt::Band::Detail, 76);
    d.update("stay_tb");
    return d;
}

TEST_F(DwUiTest, SecretColumnShowsAMaskAndTypesHidden) {
    rt::DataWindow dw;
    dw.resize(900, 400);
    dw.show();
    dw.setDataObject(secretList());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 4);
    // An empty string and a null value both show nothing instead of a mask.
    dw.setitem(3, "guest", QString());
    dw.setitem(4, "guest", rt::Value());
    EXPECT_EQ(shown(dw, "guest"),
              (std::map<long, QString>{{1, "****"}, {2, "****"}, {3, ""}, {4, ""}}));

    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.pointOf("guest", 2));
    auto* edit = qobject_cast<QLineEdit*>(dw.editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "") << "the stored value never reaches the editor";
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 4);
    QTest::keyClicks(edit, "abcd");
    ASSERT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(2, "guest"), "abcd");
    EXPECT_EQ(shown(dw, "guest")[2], "****");
}

} // namespace
