// The Export and Import file dialogs come back where the clerk moved them, as the calendar's
// other dialogs do: the place is noted as the dialog closes, whatever the answer, kept in the
// settings file and read again as it opens, in the same run and at the next start.
#include "calendar/monthwindow.h"
#include "calendar/settingsstore.h"
#include "calendartest.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QFileDialog>

namespace {

struct FileDialogCase {
    const char* name;
    int key;                             // with Ctrl, in the month window
    WindowPlace CalendarProgram::*place; // where the program keeps the dialog's place
    const char* question;                // a box asked before the dialog, answered Yes
};

void PrintTo(const FileDialogCase& c, std::ostream* os) {
    *os << c.name;
}

QFileDialog* activeFileDialog() {
    auto* w = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return w && w->isVisible() && w->isActiveWindow() ? w : nullptr;
}

} // namespace

class FileDialogPlaces : public CalendarTest, public testing::WithParamInterface<FileDialogCase> {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        if (GetParam().question)
            messages.allow(QString::fromLatin1(GetParam().question), 1);
    }

    // The dialog opened by its key in a month window on the settings, its frame moved to `to`
    // when given (its area then noted in `moved`), then closed by Escape; where its area stood
    // as it showed (null when it did not show).
    QPoint openAndClose(std::optional<QPoint> to = {}, QPoint* moved = nullptr) {
        MonthWindow window(*settings);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(input::waitFor([&window] { return window.isActiveWindow(); }));
        window.setFocus(); // the month window's own keys
        QPoint shownAt;
        input::when([] { return activeFileDialog() != nullptr; },
                    [&] {
                        QFileDialog* dialog = activeFileDialog();
                        shownAt = dialog->geometry().topLeft();
                        if (to) {
                            dialog->move(*to);
                            *moved = dialog->geometry().topLeft();
                        }
                        input::key(Qt::Key_Escape);
                    });
        EXPECT_TRUE(input::key(GetParam().key, Qt::ControlModifier));
        EXPECT_EQ(activeFileDialog(), nullptr) << "Escape closed the dialog";
        return shownAt;
    }

    const WindowPlace& kept() const { return gCalendar.*GetParam().place; }

    input::Attended attended;
};

TEST_P(FileDialogPlaces, TheDialogComesBackWhereTheClerkMovedIt) {
    QPoint moved;
    const QPoint first = openAndClose(QPoint(123, 234), &moved);
    ASSERT_FALSE(first.isNull()) << "the dialog showed";
    ASSERT_NE(first, moved) << "the dialog moved";
    EXPECT_EQ(QPoint(kept().Left, kept().Top), moved) << "noted as it closed";

    EXPECT_EQ(openAndClose(), moved) << "opened again in the same run";

    // The next start reads what this one stored.
    ASSERT_EQ(SaveSettings(*settings), 1);
    gCalendar.*GetParam().place = WindowPlace();
    ASSERT_EQ(LoadSettings(*settings), 1);
    EXPECT_EQ(openAndClose(), moved) << "opened at the next start";
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, FileDialogPlaces,
    testing::Values(FileDialogCase{"Export", Qt::Key_X, &CalendarProgram::PutFile, nullptr},
                    FileDialogCase{"Import", Qt::Key_I, &CalendarProgram::GetFile,
                                   "Import Kalvenor Events"}),
    [](const testing::TestParamInfo<FileDialogCase>& i) { return std::string(i.param.name); });
