/*
 * Checks where the calendar's help, web site, support mail and about commands lead: to an address
 * handed to the desktop, to a message box or to a picture on screen. Addresses collect in `opened`
 * and boxes in `messages`, both from the ShellTest fixture, so a test acts first and then reads
 * those two. A box has to be announced with `messages.expect` before the call that shows it.
 * Functions that succeed return 1 and those that report a problem return 0, which the tests check
 * along with the text. Tables of cases feed the same check with different items, dialogs and error
 * codes.
 */
#include "calendar/commands.h"
#include "calendar/fixedholidaydialog.h"
#include "calendar/floatingholidaydialog.h"
#include "calendar/gotomonthdialog.h"
#include "calendar/holidayssheet.h"
#include "calendar/monthlyeventdialog.h"
#include "calendar/monthwindow.h"
#include "calendar/optionssheet.h"
#include "calendar/util/help.h"
#include "calendar/util/supportmail.h"
#include "calendar/util/website.h"
#include "shelltest.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

// Help from the page that comes with the program (the source tree's resources/).
class Help : public ShellTest {
protected:
    // Makes the help page unfindable by pointing the program folder at an empty directory and
    // working the paths out again. Call it before building a window, because the window's help
    // actions are checked against the path as it stands then. The environment variable has to
    // change before InitApplicationPaths. Screen and sounds are set after it, so the test has a
    // silent 1024 x 768 setup whatever that call leaves behind.
    void withoutHelpPage() {
        // Read before the variable is overwritten; otherwise TearDown would put the empty folder
        // back instead of the earlier value.
        savedProgramDir_ = qgetenv("LODVANE_PROGRAM_DIR");
        qputenv("LODVANE_PROGRAM_DIR", emptyFolder_.path().toUtf8());
        changedProgramDir_ = true;
        InitApplicationPaths(gCalendar.programPath);
        gCalendar.ScreenRect = QRect(0, 0, 1024, 768);
        gCalendar.DialogSounds = false;
    }
    void TearDown() override {
        // The variable belongs to the whole process, so a later test would otherwise inherit a
        // path to a temporary folder that is deleted with this fixture.
        if (changedProgramDir_) {
            // qgetenv gives an empty array both for an unset and for an empty variable, so both
            // end up unset here.
            if (savedProgramDir_.isEmpty())
                qunsetenv("LODVANE_PROGRAM_DIR");
            else
                qputenv("LODVANE_PROGRAM_DIR", savedProgramDir_);
        }
        ShellTest::TearDown();
    }
    // The one thing handed to the desktop: the page and its anchor.
    std::pair<QString, QString> openedPage() const {
        // None or several opened addresses give a pair of empty strings, so comparing with a real
        // page and anchor fails in both cases without indexing an empty list.
        if (opened.size() != 1)
            return {};
        // toLocalFile leaves the fragment out, which is why the anchor is returned as a separate
        // half.
        return {opened[0].toLocalFile(), opened[0].fragment()};
    }
    QTemporaryDir emptyFolder_;
    QByteArray savedProgramDir_;
    bool changedProgramDir_ = false;
};

struct ItemCase {
    const char* name;
    int item;
    const char* anchor;
};
class HelpItems : public Help, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(HelpItems, OpenThePageAtTheirSection) {
    // Stops here if the page was not found, since the comparison below would then be made against
    // an empty path.
    ASSERT_FALSE(gCalendar.helpFile.isEmpty()) << "the page comes with the program";
    EXPECT_EQ(UserHelp(nullptr, GetParam().item), 1);
    EXPECT_EQ(openedPage(), std::make_pair(gCalendar.helpFile, QString(GetParam().anchor)));
}

INSTANTIATE_TEST_SUITE_P(Calendar, HelpItems,
                         ::testing::Values(ItemCase{"contents", CmdHelpContents, "contents"},
                                           ItemCase{"search", CmdHelpSearch, "index"},
                                           ItemCase{"howToUseHelp", CmdHowToUseHelp,
                                                    "how-to-use-help"}),
                         [](const auto& info) { return std::string(info.param.name); });

class HelpTopics : public Help, public ::testing::WithParamInterface<int> {};

// A topic number becomes the anchor "topic-" plus the number, so 300 must open the page at
// "topic-300". A return of 1 also means the topic was found, as 999 further down gives 0.
TEST_P(HelpTopics, EveryDialogsTopicIsOnThePage) {
    EXPECT_EQ(ShowHelpTopic(nullptr, GetParam()), 1);
    EXPECT_EQ(openedPage(),
              std::make_pair(gCalendar.helpFile, QStringLiteral("topic-%1").arg(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Calendar, HelpTopics,
                         ::testing::Values(200, 300, 305, 310, 500, 505, 506, 540, 545, 550, 800,
                                           970, 975));

struct DialogCase {
    const char* name;
    // A factory and not a ready dialog, because the table is built before a test's settings exist.
    // The caller owns the result.
    std::function<QDialog*(CalendarSettings&)> make;
    int topic;
};
class DialogHelp : public Help, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogHelp, TheHelpButtonOpensTheDialogsTopic) {
    std::unique_ptr<QDialog> dialog(GetParam().make(*settings));
    dialog->show();
    // Needs a button box with the standard Help button in the dialog. click() runs the connected
    // slots before it returns, so the address is already recorded on the next line.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(openedPage(),
              std::make_pair(gCalendar.helpFile, QStringLiteral("topic-%1").arg(GetParam().topic)));
}

// The last three cases open the same sheet at pages 0, 1 and 2 and expect 540, 545 and 550, so the
// topic has to follow the page shown.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DialogHelp,
    ::testing::Values(
        DialogCase{"fixedHoliday",
                   [](CalendarSettings& s) { return new FixedHolidayDialog(nullptr, s, {}, 0); },
                   300},
        DialogCase{"floatingHoliday",
                   [](CalendarSettings& s) { return new FloatingHolidayDialog(nullptr, s, {}, 0); },
                   305},
        DialogCase{"monthlyEvent",
                   [](CalendarSettings& s) { return new MonthlyEventDialog(nullptr, s, {}, 0); },
                   310},
        DialogCase{"goToMonth", [](CalendarSettings& s) { return new GoToMonthDialog(nullptr, s); },
                   970},
        DialogCase{"holidaysPage",
                   [](CalendarSettings& s) { return new HolidaysSheet(nullptr, s, 0); }, 540},
        DialogCase{"floatingPage",
                   [](CalendarSettings& s) { return new HolidaysSheet(nullptr, s, 1); }, 545},
        DialogCase{"monthlyPage",
                   [](CalendarSettings& s) { return new HolidaysSheet(nullptr, s, 2); }, 550}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Help, ATopicThePageLacksIsReported) {
    messages.expect("Kalvenor");
    EXPECT_EQ(ShowHelpTopic(nullptr, 999), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    // Code 0 goes with a page that exists but lacks the topic; when the page itself is missing,
    // the same text ends in code 2.
    EXPECT_EQ(messages.shown()[0].text,
              "Help Topic ID: 999\n\nTopic not found in help file.\nCode: 0");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Help, AnUnknownHelpItemIsReported) {
    messages.expect("Error");
    // 904 is none of the items UserHelp handles, so it must return 0 with a box and not fall
    // through to some section.
    EXPECT_EQ(UserHelp(nullptr, 904), 0);
    EXPECT_TRUE(messages.shown()[0].text.contains("Invalid help item specified (item:904)"));
}

TEST_F(Help, WithoutThePageContentsAndSearchAreGreyedAndEveryWayInSaysSo) {
    withoutHelpPage();
    ASSERT_TRUE(gCalendar.helpFile.isEmpty());
    // Built only after the path is empty, so the actions start out greyed. "How to use help" stays
    // enabled all the same.
    MonthWindow w(*settings);
    EXPECT_FALSE(w.action(CmdHelpContents)->isEnabled());
    EXPECT_FALSE(w.action(CmdHelpSearch)->isEnabled());
    EXPECT_TRUE(w.action(CmdHowToUseHelp)->isEnabled());

    messages.expect("Error");
    // Calls the function directly, past the greyed menu item: UserHelp has to notice the missing
    // page by itself and name the path it looked for.
    EXPECT_EQ(UserHelp(&w, CmdHelpContents), 0);
    EXPECT_EQ(messages.shown().back().text, "File: " + HelpPagePath() + "\n\nFile not found.");

    // The Options sheet's Help button: the contents on the Help page, a topic elsewhere.
    OptionsSheet sheet(&w, *settings, OptionsSheet::HelpPage);
    sheet.show();
    messages.expect("Error");
    sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    EXPECT_TRUE(messages.shown().back().text.startsWith("File: "));
    // Moves from the Help page, whose button asks for the contents, to a page with a topic of its
    // own. The same missing file is now reported by topic number, under the other box title.
    sheet.tabs()->setCurrentIndex(OptionsSheet::ExplorerSetupPage);
    messages.expect("Kalvenor");
    EXPECT_EQ(sheet.ShowPageHelp(), 0);
    EXPECT_EQ(messages.shown().back().text,
              "Help Topic ID: 200\n\nTopic not found in help file.\nCode: 2");
    // Covers all the attempts above: none of them may hand an address to the desktop.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Help, TheSheetsHelpButtonOpensThePagesTopic) {
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::VersionInfoPage);
    sheet.show();
    sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(openedPage(), std::make_pair(gCalendar.helpFile, QStringLiteral("topic-800")));
}

TEST_F(Help, TheWebSiteOpensOverHttps) {
    EXPECT_EQ(OpenWebSite(nullptr), 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "https://www.vennaro.example");
    EXPECT_EQ(opened[0].host(), "www.vennaro.example");
}

TEST_F(Help, AWebSiteNoBrowserTakesIsReportedWithItsAddress) {
    // With `taker` false no program accepts the address, so the opening fails and the user gets
    // the address in a box to use by hand.
    taker = false;
    messages.expect("Error");
    EXPECT_EQ(OpenWebSite(nullptr), 0);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("URL: https://www.vennaro.example\n\n"))
        << messages.shown()[0].text.toStdString();
}

TEST_F(Help, TheSupportMailGoesToTheMailProgramAndTheWindowIsMinimised) {
    MonthWindow w(*settings);
    w.show();
    EXPECT_EQ(SupportMailSubject(), "Help: Kalvenor - Version 4.1");
    // Sent through the window and not by calling SendSupportMail directly, because the minimising
    // checked below concerns the window. It is shown first so that there is a visible window to
    // minimise.
    w.DispatchCommand(CmdSendMail);
    ASSERT_EQ(opened.size(), 1);
    // Compares the encoded form, since the plain one could hide a missing escape: in the subject
    // "Help: Kalvenor" the colon must arrive as %3A and the blank as %20.
    EXPECT_EQ(opened[0].toEncoded(),
              "mailto:support@vennaro.example?subject=Help%3A%20Kalvenor%20-%20Version%204.1");
    EXPECT_TRUE(w.isMinimized());
}

TEST_F(Help, NoMailProgramGivesTheMissingLibrarysMessage) {
    taker = false;
    messages.expect("Kalvenor");
    EXPECT_EQ(SendSupportMail(nullptr), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    // A refused mail address is reported as a missing MAPI32.DLL, under the program's title and
    // not under "Error".
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Module: MAPI32.DLL\n\n"));
}

struct MapiCase {
    const char* name;
    unsigned code;
    const char* text;
};
class MapiErrors : public Help, public ::testing::WithParamInterface<MapiCase> {};

// Code 1 counts as the user cancelling and shows no number. Code 26 still has a text of its own,
// while 30 gets the general text; both of these end with the code. The return is 0 in all three
// cases.
TEST_P(MapiErrors, NameTheirCode) {
    messages.expect("Kalvenor");
    EXPECT_EQ(ShowMapiError(nullptr, GetParam().code), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, MapiErrors,
    ::testing::Values(
        MapiCase{"cancelled", 1, "\nmAPI operation canceled by user."},
        MapiCase{"lastNamed", 26,
                 "\nmAPI error detected.\n\nmAPI function NOT supported.\nError Code: 26"},
        MapiCase{"code30", 30,
                 "\nmAPI error detected.\n\nUndefine mAPI error detected.\nError Code: 30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Help, TheAboutCommandShowsTheTitlePicture) {
    // With Confirm off, closing the window at the end does not bring up the exit question.
    settings->Confirm = 0;
    MonthWindow w(*settings);
    w.DispatchCommand(CmdAbout);
    // QPointer turns null when the widget is deleted, so the last check holds whether closing the
    // window destroys the picture or merely hides it.
    QPointer<QWidget> splash;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "SplashBox" && top->isVisible())
            splash = top;
    ASSERT_FALSE(splash.isNull());
    w.close();
    EXPECT_TRUE(splash.isNull() || !splash->isVisible()) << "the month window's end closes it";
}
