// The month's keys act only in the month window and its clocks: a dialog it opens, and a
// list of that dialog, keep their own keys, given as a person types them.
#include "calendar/gotomonthdialog.h"
#include "calendar/monthwindow.h"
#include "calendartest.h"
#include "runtime/datafolder.h"
#include "tests/support/userinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

// Records the windows shown by title; the holidays sheet is closed as it shows, so that a
// test that opens it by mistake goes on and fails.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && !w->windowTitle().isEmpty()) {
                titles << w->windowTitle();
                if (w->windowTitle() == QLatin1String("Holidays & Events"))
                    QTimer::singleShot(0, w, &QWidget::close);
            }
        }
        return false;
    }
    QStringList titles;
};

QWidget* activeModal(const char* className) {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->inherits(className) && w->isVisible() && w->isActiveWindow() ? w : nullptr;
}

} // namespace

class DialogKeys : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        window = std::make_unique<MonthWindow>(*settings);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(input::waitFor([this] { return window->isActiveWindow(); }));
        window->setFocus();
    }
    void TearDown() override {
        window.reset();
        CalendarTest::TearDown();
    }

    input::Attended attended;
    ShownWindows shown;
    std::unique_ptr<MonthWindow> window;
};

// Go To Month, the Month list opened with a click: Up, Up moves the list two months, the
// month behind stays, and Enter picks the month in the list.
TEST_F(DialogKeys, TheMonthListOfGoToMonthTakesUpAndEnter) {
    int rowAfterUps = -1, yearAfterUps = -1, pickedMonth = -1;
    bool listShown = false, listClosed = false;
    input::when([] { return activeModal("GoToMonthDialog") != nullptr; },
                [&] {
                    auto* dialog = static_cast<GoToMonthDialog*>(activeModal("GoToMonthDialog"));
                    QComboBox* list = dialog->monthList();
                    input::click(list);
                    listShown = input::waitFor([list] { return list->view()->isVisible(); });
                    input::key(Qt::Key_Up);
                    input::key(Qt::Key_Up);
                    rowAfterUps = list->view()->currentIndex().row();
                    yearAfterUps = settings->ShownYear;
                    input::key(Qt::Key_Return);
                    listClosed = !list->view()->isVisible();
                    pickedMonth = list->currentIndex();
                    input::key(Qt::Key_Escape); // the dialog's Cancel
                });
    ASSERT_TRUE(input::key(Qt::Key_G, Qt::ControlModifier));
    EXPECT_TRUE(listShown);
    EXPECT_EQ(rowAfterUps, 9) << "December, two up";
    EXPECT_EQ(yearAfterUps, 2026) << "the month window moved behind the dialog";
    EXPECT_TRUE(listClosed);
    EXPECT_EQ(pickedMonth, 9);
    EXPECT_FALSE(shown.titles.contains("Holidays & Events"))
        << shown.titles.join('|').toStdString();
    EXPECT_EQ(settings->ShownYear, 2026);
    EXPECT_EQ(settings->ShownMonth, 11) << "Cancel keeps the month";
}

// Export: a name typed in the file dialog shows the completer's list; Down moves in that
// list and Enter takes the name, and the export is written under it.
TEST_F(DialogKeys, TheExportDialogsCompleterTakesDownAndEnter) {
    for (const char* name : {"Holidays Spring.clx", "Holidays Summer.clx"}) {
        QFile f(rt::dataFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    messages.allow("Export Calender Events", 1); // replace the chosen file
    bool listShown = false;
    int yearAfterDown = -1;
    QString taken;
    input::when([] { return activeModal("QFileDialog") != nullptr; },
                [&] {
                    auto* name = qobject_cast<QLineEdit*>(input::focused());
                    ASSERT_NE(name, nullptr) << "the file name has the keyboard";
                    input::type(QStringLiteral("Holidays S"));
                    QCompleter* completer = name->completer();
                    ASSERT_NE(completer, nullptr);
                    listShown =
                        input::waitFor([completer] { return completer->popup()->isVisible(); });
                    input::key(Qt::Key_Down);
                    yearAfterDown = settings->ShownYear;
                    taken = completer->popup()->currentIndex().data().toString();
                    input::key(Qt::Key_Return);
                    if (activeModal("QFileDialog"))
                        input::key(Qt::Key_Return); // the name taken, Save
                });
    ASSERT_TRUE(input::key(Qt::Key_X, Qt::ControlModifier));
    EXPECT_TRUE(listShown);
    EXPECT_EQ(yearAfterDown, 2026) << "the month window moved behind the dialog";
    EXPECT_FALSE(shown.titles.contains("Holidays & Events"))
        << shown.titles.join('|').toStdString();
    EXPECT_EQ(settings->ShownYear, 2026);
    ASSERT_TRUE(taken.startsWith("Holidays S")) << taken.toStdString();
    EXPECT_EQ(settings->Export, rt::dataFile(taken));
    QFile written(rt::dataFile(taken));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_GT(written.size(), 0) << "the events exported under the name taken";
}
