/*
 * Creates a view in the test database, reads its query back through the connection's dialect and
 * checks it by fragments. A table and an unknown name must both give an empty string. The view is
 * then dropped and created again with another bound, to show that the lookup follows the change.
 */
#include "globals/globals.h"
#include "tests/support/harness.h"

namespace {

class ViewDefinition : public LodvaneTest {
protected:
    static QString definition(const char* view) {
        return sqlca.dialect().viewDefinition(sqlca.database(), QString::fromLatin1(view));
    }
    // Returns void, as the ASSERT_ macros need; a failed one leaves this helper only, not the
    // calling test.
    static void run(const QString& sql) {
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

TEST_F(ViewDefinition, GivesTheStoredQueryOfAViewAndNothingForOtherNames) {
    run(QStringLiteral("CREATE VIEW probe_vw AS SELECT room_number FROM rooms_tb "
                       "WHERE room_number > 100"));
    // Spacing and letter case are levelled, so the checks rest on the column name and the bound
    // alone.
    const QString kept = definition("probe_vw").simplified().toLower();
    EXPECT_TRUE(kept.contains("room_number")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("100")) << kept.toStdString();
    // A table is no view; an unknown name has no definition.
    EXPECT_EQ(definition("rooms_tb"), "");
    EXPECT_EQ(definition("no_such_vw"), "");
    // A replaced view gives its new query.
    run(QStringLiteral("DROP VIEW probe_vw"));
    run(QStringLiteral("CREATE VIEW probe_vw AS SELECT room_number FROM rooms_tb "
                       "WHERE room_number < 7"));
    const QString replaced = definition("probe_vw").simplified().toLower();
    EXPECT_FALSE(replaced.contains("100")) << replaced.toStdString();
    EXPECT_TRUE(replaced.contains("7")) << replaced.toStdString();
}

} // namespace
