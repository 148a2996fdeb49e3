/*
 * Drives the Options sheet's setup and version pages, the setup command line and the version
 * lookup inside the private home that ShellTest provides. Page tests either build an OptionsSheet
 * and read its widgets, or go through OpenOptionsSheet, which returns only when the sheet is
 * accepted or rejected. For the second way the clicks must be queued with onSheet before the call.
 * Requests travel from the check boxes through the sheet's working copy to PendingShortcutActions,
 * and OK turns them into files that the tests then look for.
 */
#include "calendar/explorerpage.h"
#include "calendar/optionssheet.h"
#include "calendar/programmain.h"
#include "calendar/util/shortcuts.h"
#include "calendar/versionpage.h"
#include "shelltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

class SetupPages : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The blank and the capitals have to survive: the version page test expects the folder
        // part, "/Opt/My Apps/", unchanged. The path is also a full one, without which
        // CreateShortcut fails and createEntry with it.
        gCalendar.programPath = "/Opt/My Apps/Lodvane-Calendar";
    }
    // Runs `act` on the modal Options sheet as soon as it shows; the page it showed on.
    static void onSheet(std::function<void(OptionsSheet*)> act) {
        // A zero timer fires only when an event loop runs, here the modal loop of the sheet opened
        // afterwards. So onSheet comes before the opening call, and `act` is copied into the
        // lambda to outlive this function. `act` has to end with accept() or reject(), or the
        // opening call does not return.
        QTimer::singleShot(0, [act] {
            auto* sheet = qobject_cast<OptionsSheet*>(QApplication::activeModalWidget());
            // Leaves only this lambda, so `act` is never handed a null sheet; the test itself goes
            // on with a recorded failure.
            ASSERT_NE(sheet, nullptr) << "no sheet opened";
            act(sheet);
        });
    }
    void createEntry(int kind) { ASSERT_EQ(CreateShortcut(nullptr, kind), 1); }
};

// One state of the home and the boxes it should lead to. The arrays run in the order Start menu
// entry, desktop icon, autostart entry, the same order as the box ids in the test.
struct PresenceCase {
    const char* name;
    int present; // a kind whose entry exists, or -1
    // create and remove box enabled, per kind
    std::array<bool, 3> createOn, removeOn;
};
class BoxesByPresence : public SetupPages, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(BoxesByPresence, FollowWhichEntriesExist) {
    const PresenceCase& c = GetParam();
    // The entry is made before the sheet, so the page finds it there however early it looks.
    if (c.present >= 0)
        createEntry(c.present);
    // Asked for everything: only what can be done shows checked.
    settings->PendingShortcutActions.fill(1);
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::ExplorerSetupPage);
    sheet.show();
    ExplorerPage* page = sheet.explorerPage();
    // Index k ties each pair of box ids to a column of the case: 105 and 106 for the Start menu,
    // 102 and 103 for the desktop, 108 and 109 for autostart.
    const int create[3] = {105, 102, 108}, remove[3] = {106, 103, 109};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(page->box(create[k])->isEnabled(), c.createOn[size_t(k)]) << k;
        EXPECT_EQ(page->box(create[k])->isChecked(), c.createOn[size_t(k)]) << k;
        EXPECT_EQ(page->box(remove[k])->isEnabled(), c.removeOn[size_t(k)]) << k;
        EXPECT_EQ(page->box(remove[k])->isChecked(), c.removeOn[size_t(k)]) << k;
    }
    // The working copy is read after turning to another page. By then requests that cannot be
    // carried out must be gone: with just the desktop icon present, the slots 1,1,1,1,1,1 become
    // 1,0,0,1,1,0.
    sheet.tabs()->setCurrentIndex(OptionsSheet::SettingsPage);
    for (int k = 0; k < 3; ++k) {
        // The slots go in pairs, 2k for creating and 2k + 1 for removing, so the desktop icon (k =
        // 1) owns slots 2 and 3.
        EXPECT_EQ(sheet.working().PendingShortcutActions[size_t(2 * k)], c.createOn[size_t(k)]);
        EXPECT_EQ(sheet.working().PendingShortcutActions[size_t(2 * k + 1)], c.removeOn[size_t(k)]);
    }
}

// In each row the two arrays are opposites: an entry can be created while it is absent and removed
// while it is present, never both.
INSTANTIATE_TEST_SUITE_P(
    Calendar, BoxesByPresence,
    ::testing::Values(
        PresenceCase{"none", -1, {true, true, true}, {false, false, false}},
        PresenceCase{"desktop", DesktopIcon, {true, false, true}, {false, true, false}},
        PresenceCase{"startMenu", StartMenuItem, {false, true, true}, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the three rounds the page comes up four times. The count of one catches a name put in again
// on a later showing, and the search for a percent sign catches a placeholder that was never
// filled.
TEST_F(SetupPages, TheTextsTakeTheNameOnceHoweverOftenThePageShows) {
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::ExplorerSetupPage);
    sheet.show();
    for (int i = 0; i < 3; ++i) {
        sheet.tabs()->setCurrentIndex(OptionsSheet::SettingsPage);
        sheet.tabs()->setCurrentIndex(OptionsSheet::ExplorerSetupPage);
    }
    for (int id : {101, 104, 107}) {
        const QString t = sheet.explorerPage()->text(id)->text();
        EXPECT_EQ(t.count("Kalvenor"), 1) << t.toStdString();
        EXPECT_FALSE(t.contains('%')) << t.toStdString();
    }
}

// The page speaks of what it makes on this desktop: the Start menu entry, the desktop
// icon and the autostart entry.
struct ExplorerWording {
    const char* name;
    int textId;
    const char* text;
    int createId;
    const char* create;
    int removeId;
    const char* remove;
};

class ExplorerTexts : public SetupPages, public ::testing::WithParamInterface<ExplorerWording> {};

TEST_P(ExplorerTexts, NameWhatThisDesktopGets) {
    const ExplorerWording& c = GetParam();
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::ExplorerSetupPage);
    sheet.show();
    ExplorerPage* page = sheet.explorerPage();
    EXPECT_EQ(page->text(c.textId)->text(), c.text);
    EXPECT_EQ(page->box(c.createId)->text(), c.create);
    EXPECT_EQ(page->box(c.removeId)->text(), c.remove);
    // Goes through every label on the page, not only the one of this case, so fixed texts are
    // covered as well.
    for (QLabel* label : page->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("Windows")) << label->text().toStdString();
}

// The ampersands belong to the expected text: Qt takes the letter after one as the Alt key of the
// box. The six letters C, R, D, I, A and E all differ, so each reaches a single box; a new wording
// should keep them apart.
INSTANTIATE_TEST_SUITE_P(
    Calendar, ExplorerTexts,
    ::testing::Values(
        ExplorerWording{"startMenu", 104,
                        "To include or remove Kalvenor from the desktop's Start menu (its "
                        "applications menu) check one of the boxes below.",
                        105, "&Create a Start Menu Entry", 106, "&Remove the Start Menu Entry"},
        ExplorerWording{"desktop", 101,
                        "To display or delete the Kalvenor program icon on the desktop check the "
                        "boxes below.",
                        102, "Create a &Desktop Icon", 103, "Remove &Icon from the Desktop"},
        ExplorerWording{"autostart", 107,
                        "To run Kalvenor automatically each time you log in to the desktop check "
                        "the box below.",
                        108, "Create an &Autostart Entry", 109, "Remove the Autostart &Entry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupPages, ACheckedBoxSurvivesLeavingThePageAndCancelMakesNothing) {
    onSheet([](OptionsSheet* sheet) {
        sheet->explorerPage()->box(102)->setChecked(true);
        // Going to another page and back is the risky step, because the box has to be filled again
        // from the kept request and not from the files, which have not changed.
        sheet->tabs()->setCurrentIndex(OptionsSheet::ClocksPage);
        sheet->tabs()->setCurrentIndex(OptionsSheet::ExplorerSetupPage);
        EXPECT_TRUE(sheet->explorerPage()->box(102)->isChecked());
        sheet->reject();
    });
    EXPECT_EQ(OpenOptionsSheet(nullptr, *settings, OptionsSheet::ExplorerSetupPage), 0);
    EXPECT_FALSE(QFileInfo::exists(desktopEntry()));
    // The check mark lived in the sheet's own copy, so after a cancel the caller's six requests
    // are still zero.
    EXPECT_EQ(settings->PendingShortcutActions, (std::array<int, 6>{}));
}

// Creations come before removals, and one failure does not stop the others.
TEST_F(SetupPages, OkCreatesFirstThenRemovesAndReportsEachFailure) {
    // A folder under the entry's name counts as an existing entry, so its removal is attempted;
    // having something inside, it cannot be taken away like a file.
    QDir().mkpath(startupEntry() + "/inside"); // cannot be deleted
    QDir().mkpath(homePath(".local/share"));
    writeFile(homePath(".local/share/applications"), ""); // the Start menu cannot be made
    onSheet([](OptionsSheet* sheet) {
        ExplorerPage* page = sheet->explorerPage();
        page->box(105)->setChecked(true);
        page->box(102)->setChecked(true);
        page->box(109)->setChecked(true);
        sheet->accept();
    });
    // One expected message for each failure, the Start menu creation and the autostart removal.
    // The desktop icon succeeds and says nothing.
    messages.expect("Setup");
    messages.expect("Setup");
    // The result is 1 because the sheet was accepted; the two failed actions do not change it.
    EXPECT_EQ(OpenOptionsSheet(nullptr, *settings, OptionsSheet::ExplorerSetupPage), 1);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[0].text.contains("Method (Save)"));
    EXPECT_TRUE(messages.shown()[1].text.contains("Could not be deleted"));
    EXPECT_TRUE(QFileInfo(desktopEntry()).isFile());
    // Failed requests are cleared along with the one that worked, so the next OK does not try them
    // again.
    EXPECT_EQ(settings->PendingShortcutActions, (std::array<int, 6>{})) << "cleared";
}

// `opens` tells whether the line must bring up the sheet; it also decides whether an action is
// queued for it.
struct CommandLineCase {
    const char* name;
    const char* line;
    bool opens;
};
class CommandLines : public SetupPages, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLines, OnlyTheSetupWordAloneOpensTheSetupPage) {
    const CommandLineCase& c = GetParam();
    // Outside a first run ParseCommandLine opens the sheet itself. With FirstRun set it only notes
    // the requests and leaves the opening to OpenSetupPage, so this case would see no sheet.
    gCalendar.FirstRun = false;
    // Stays false unless the queued action really ran, which separates a sheet that opened from a
    // command line that was merely accepted.
    bool opened = false;
    if (c.opens)
        onSheet([&opened](OptionsSheet* sheet) {
            opened = true;
            EXPECT_EQ(sheet->tabs()->currentIndex(), OptionsSheet::ExplorerSetupPage);
            EXPECT_EQ(sheet->parentWidget(), nullptr);
            EXPECT_TRUE(sheet->explorerPage()->box(105)->isChecked());
            EXPECT_TRUE(sheet->explorerPage()->box(108)->isChecked());
            EXPECT_FALSE(sheet->explorerPage()->box(102)->isChecked());
            sheet->reject();
        });
    // The result is 1 for every line in the table, understood or not, so it says nothing about the
    // sheet.
    EXPECT_EQ(ParseCommandLine(QString::fromUtf8(c.line), *settings), 1);
    EXPECT_EQ(opened, c.opens);
    // The sheet was rejected, yet the requests stand: the command line puts them into the settings
    // themselves, not into the sheet's copy. Slot 0 creates the Start menu entry and slot 4 the
    // autostart entry; slot 2, the desktop icon, is not part of a setup start.
    EXPECT_EQ(settings->PendingShortcutActions[0], c.opens ? 1 : 0);
    EXPECT_EQ(settings->PendingShortcutActions[4], c.opens ? 1 : 0);
    EXPECT_EQ(settings->PendingShortcutActions[2], 0);
}

// Slash and dash both work and case does not matter, but the line must be the whole word with its
// sign: a second word, a missing sign or a shortened word opens nothing.
INSTANTIATE_TEST_SUITE_P(Calendar, CommandLines,
                         ::testing::Values(CommandLineCase{"slash", "/setup", true},
                                           CommandLineCase{"dashUpper", "-SETUP", true},
                                           CommandLineCase{"mixed", "/SetUp", true},
                                           CommandLineCase{"secondWord", "/setup now", false},
                                           CommandLineCase{"bareWord", "setup", false},
                                           CommandLineCase{"abbreviated", "/set", false},
                                           CommandLineCase{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first run with "/setup" opens the page once (the start opens it for the first run);
// cancelled, its two creations wait for the next OK of the sheet, on any page.
TEST_F(SetupPages, ACancelledSetupStartIsCarriedOutByTheNextOk) {
    gCalendar.FirstRun = true;
    // No action is queued at this point, so a sheet opened here would wait for ever; on a first
    // run this call may only record the requests.
    ParseCommandLine("/setup", *settings);
    int sheets = 0;
    onSheet([&sheets](OptionsSheet* sheet) {
        ++sheets;
        sheet->reject();
    });
    EXPECT_EQ(OpenSetupPage(*settings), 0);
    EXPECT_EQ(sheets, 1);
    EXPECT_FALSE(QFileInfo::exists(startMenuEntry()));
    // The second sheet opens on the settings page and is accepted untouched, so the files can come
    // only from the requests kept after the cancel.
    onSheet([](OptionsSheet* sheet) { sheet->accept(); });
    EXPECT_EQ(OpenOptionsSheet(nullptr, *settings, OptionsSheet::SettingsPage), 1);
    EXPECT_TRUE(QFileInfo(startMenuEntry()).isFile());
    EXPECT_TRUE(QFileInfo(startupEntry()).isFile());
    EXPECT_FALSE(QFileInfo::exists(desktopEntry()));
}

TEST_F(SetupPages, TheVersionPageShowsTheDetailsTheFolderAsItIsAndTheWebSite) {
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::VersionInfoPage);
    sheet.show();
    VersionPage* page = sheet.versionPage();
    EXPECT_EQ(page->text(101)->text(), "Kalvenor");
    EXPECT_EQ(page->text(103)->text(), "Monthly Calendar Utility for Windows");
    EXPECT_EQ(page->text(104)->text(), "Version 4.1");
    // The folder is the program's path up to and including its last slash, with case and blank
    // kept.
    EXPECT_EQ(page->text(109)->text(), "/Opt/My Apps/");
    EXPECT_EQ(page->webButton()->text(), "www.vennaro.example");
    page->webButton()->click();
    // The click goes to the opener that ShellTest installed, so no browser starts. The button
    // shows the bare host name while the opened address has the scheme in front.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://www.vennaro.example"));
}

struct VersionCase {
    const char* name;
    const char* stored; // the value's full name
    bool found;
};
class VersionLookup : public SetupPages, public ::testing::WithParamInterface<VersionCase> {};

// A value's full name holds the language and the code page as four hex digits each, so 0x0409 with
// 0x04E4 gives 040904E4. The user's language is looked up with 04E4 and with 04B0, and the
// resource's own pair here gives 040704E4. Each case stores a single value, so it shows which
// places are searched, not which wins.
TEST_P(VersionLookup, TriesTheUsersLanguageThenTheTranslation) {
    VersionResource r;
    r.Language = 0x0407;
    r.CodePage = 0x04E4;
    r.Values.insert(QString::fromLatin1(GetParam().stored), "Kalender");
    QString value;
    EXPECT_EQ(QueryVersionValue(r, 0x0409, "ProductName", &value), GetParam().found);
    EXPECT_EQ(value, GetParam().found ? "Kalender" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, VersionLookup,
    ::testing::Values(
        VersionCase{"userLanguage04E4", "\\StringFileInfo\\040904E4\\ProductName", true},
        VersionCase{"userLanguage04B0", "\\StringFileInfo\\040904B0\\ProductName", true},
        VersionCase{"translation", "\\StringFileInfo\\040704E4\\ProductName", true},
        VersionCase{"otherLanguage", "\\StringFileInfo\\040C04E4\\ProductName", false},
        VersionCase{"otherName", "\\StringFileInfo\\040904E4\\Comments", false}),
    [](const auto& info) { return std::string(info.param.name); });
