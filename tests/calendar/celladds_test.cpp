/*
 * Adds holidays from a clicked calendar day and checks what the month page shows and what reaches
 * the settings file. The tests put the clicked cell into the settings, queue an answer for the
 * modal dialog and then call the add function, which returns 1 for an added holiday and 0 for a
 * cancelled one.
 */
#include "calendar/celladds.h"
#include "calendar/monthpage.h"
#include "calendar/settingsstore.h"
#include "calendartest.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

class CellAdds : public CalendarTest {
protected:
    // Answers the next modal dialog: types `name` into its name field and presses OK, or
    // cancels it when `name` is empty.
    void answerDialog(const QString& name) {
        // Has to be queued before the dialog opens, since the add function blocks until it ends;
        // the dialog's own event loop then runs this. The name is captured by value because
        // answerDialog has returned by then.
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>("100")->setText(name);
            dialog->accept();
        });
    }
};

TEST_F(CellAdds, AHolidayAddedOnADayShowsUnderItAndAfterARestart) {
    LoadSettings(*settings);
    settings->ShownYear = 2026;
    settings->ShownMonth = 11;
    settings->ClickedDay = 16;
    answerDialog("Staff Party");
    EXPECT_EQ(AddFixedHolidayAtCell(nullptr, *settings), 1);
    EXPECT_EQ(MonthPage(*settings).dayTexts(16), QStringList({"Staff Party"}));

    // Fresh settings loaded from the file show the holiday only if adding it also saved it.
    auto restarted = std::make_unique<CalendarSettings>();
    LoadSettings(*restarted);
    restarted->ShownYear = 2026;
    restarted->ShownMonth = 11;
    EXPECT_EQ(MonthPage(*restarted).dayTexts(16), QStringList({"Staff Party"}));
    restarted->ShownYear = 2027;
    EXPECT_TRUE(MonthPage(*restarted).dayTexts(16).isEmpty()) << "a one-time holiday";
}

TEST_F(CellAdds, ACancelledDialogAddsAndSavesNothing) {
    LoadSettings(*settings);
    const QByteArray before = readFile(settingsFile());
    settings->ShownYear = 2004;
    // Months count from 0, so 4 is May. May 2004 began on a Saturday, which puts Sunday the 2nd in
    // the second week row although it is the month's first Sunday.
    settings->ShownMonth = 4;
    settings->ClickedDay = 2;
    settings->ClickedWeekday = 0;
    settings->ClickedWeekRow = 2;
    answerDialog("");
    EXPECT_EQ(AddFloatingHolidayAtCell(nullptr, *settings), 0);
    EXPECT_EQ(settings->FloatingCount, 10);
    EXPECT_EQ(readFile(settingsFile()), before);
    answerDialog("First Sunday");
    EXPECT_EQ(AddFloatingHolidayAtCell(nullptr, *settings), 1);
    EXPECT_EQ(MonthPage(*settings).dayTexts(2), QStringList({"First Sunday"}));
}
