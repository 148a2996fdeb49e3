/*
 * Reads a view's statement back through the connection's dialect and looks in it for the column
 * and the bound it was created with. Names that belong to no view must give an empty string. Each
 * change to the view is committed before the next lookup, and the second view can take the name
 * only once the first is dropped.
 */
#include "globals/globals.h"
#include "tests/support/harness.h"

namespace {

class ViewSource : public LodvaneTest {
protected:
    static QString source(const char* view) {
        return sqlca.dialect().viewSource(sqlca.database(), QString::fromLatin1(view));
    }
    static void run(const QString& sql) {
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    static void makeView(const QString& sql) { run(sql); }
};

TEST_F(ViewSource, GivesTheStatementOfAViewAndNothingForOtherNames) {
    makeView(QStringLiteral("CREATE VIEW probe_vw AS SELECT room_number FROM rooms_tb "
                            "WHERE room_number > 100"));
    // Looked for in pieces, as the text may come back laid out differently from what was sent.
    const QString kept = source("probe_vw").simplified().toLower();
    EXPECT_TRUE(kept.contains("room_number")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("100")) << kept.toStdString();
    // A table is no view; an unknown name has no statement.
    EXPECT_EQ(source("rooms_tb"), "");
    EXPECT_EQ(source("no_such_vw"), "");
    // A replaced view gives its new statement.
    run(QStringLiteral("DROP VIEW probe_vw"));
    // The new bound, 7, shares no digit with 100, so a stale statement would fail both checks
    // below.
    makeView(QStringLiteral("CREATE VIEW probe_vw AS SELECT room_number FROM rooms_tb "
                            "WHERE room_number < 7"));
    const QString replaced = source("probe_vw").simplified().toLower();
    EXPECT_FALSE(replaced.contains("100")) << replaced.toStdString();
    EXPECT_TRUE(replaced.contains("7")) << replaced.toStdString();
}

} // namespace
