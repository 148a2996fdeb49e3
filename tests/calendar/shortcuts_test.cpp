/*
 * Checks how the three kinds of desktop entry are found, created and deleted, using real files in
 * the home that ShellTest sets up. CreateShortcut takes the program from gCalendar.programPath, so
 * a test sets that first and then reads the file back with ReadDesktopEntry. Failures are brought
 * about by putting real obstacles in the way, such as a file where a folder must go. The calls
 * return 1 for done and 0 for not done, and a 0 comes with a "Setup" message except when there is
 * no folder to work in.
 */
#include "calendar/util/shortcuts.h"
#include "shelltest.h"

#include "runtime/datafolder.h"
#include "tests/support/filesizelimit.h"

#include <QFileInfo>
#include <QImage>
#include <cerrno>

class Shortcuts : public ShellTest {};

struct KindCase {
    const char* name;
    int kind;
    const char* path; // below the home
};
class ShortcutKinds : public Shortcuts, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShortcutKinds, AreMadeReadBackAndRemovedAsRealFiles) {
    const KindCase& c = GetParam();
    const QString path = homePath(c.path);
    gCalendar.programPath = "/opt/Lodvane/bin/lodvane-calendar";
    // Only the Desktop folder exists so far, so for the other two kinds the creation below has to
    // make the folders too.
    EXPECT_EQ(ShortcutExists(c.kind), 0);
    EXPECT_EQ(ShortcutPath(c.kind), path);
    ASSERT_EQ(CreateShortcut(nullptr, c.kind), 1);
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_EQ(ShortcutExists(c.kind), 1);
    const DesktopEntry e = ReadDesktopEntry(readFile(path));
    EXPECT_EQ(e.keys.value("Type"), "Application");
    EXPECT_EQ(e.keys.value("Name"), "Kalvenor");
    EXPECT_EQ(e.exec, QStringList{"/opt/Lodvane/bin/lodvane-calendar"}) << "the case is kept";
    // Menus show the calendar's own picture, written beside its settings.
    const QString icon = e.keys.value("Icon");
    EXPECT_EQ(icon, rt::dataFile("Kalvenor.png"));
    EXPECT_EQ(QImage(icon).size(), QSize(48, 48)) << icon.toStdString();

    ASSERT_EQ(CreateShortcut(nullptr, c.kind), 1) << "an existing entry is replaced";
    ASSERT_EQ(DeleteShortcut(nullptr, c.kind), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(ShortcutExists(c.kind), 0);
    EXPECT_TRUE(QFileInfo(QFileInfo(path).path()).isDir()) << "the folder stays behind";
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, ShortcutKinds,
    ::testing::Values(KindCase{"startMenu", StartMenuItem,
                               ".local/share/applications/Vennaro/Kalvenor.desktop"},
                      KindCase{"desktop", DesktopIcon, "Desktop/Kalvenor.desktop"},
                      KindCase{"startup", StartupItem, ".config/autostart/Kalvenor.desktop"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
    const char* name;
    const char* program;
};
class ProgramPaths : public Shortcuts, public ::testing::WithParamInterface<PathCase> {};

// Whatever the program's path holds, Exec gives it back as the one argument, with no
// field code and no second line.
TEST_P(ProgramPaths, ComeBackFromExecAsOneArgument) {
    gCalendar.programPath = QString::fromUtf8(GetParam().program);
    ASSERT_EQ(CreateShortcut(nullptr, StartupItem), 1);
    const QByteArray bytes = readFile(startupEntry());
    const DesktopEntry e = ReadDesktopEntry(bytes);
    EXPECT_EQ(e.exec, QStringList{gCalendar.programPath}) << bytes.toStdString();
    EXPECT_EQ(e.fieldCodes, 0);
    // The group line and five keys make six line ends. A line break from the path written as it is
    // would make seven and cut Exec in two.
    EXPECT_EQ(bytes.count('\n'), 6) << "five keys under the group, one line each";
}

// The rows aim at different layers of escaping. Blanks need quoting; quotes, dollar signs,
// backquotes and backslashes need a backslash within the quotes; a line break needs a string
// escape; and each of the four percent signs in the third row has to be doubled.
INSTANTIATE_TEST_SUITE_P(
    Calendar, ProgramPaths,
    ::testing::Values(PathCase{"blanks", "/home/Ann Lee/My Programs/lodvane-calendar"},
                      PathCase{"quotes", "/tmp/it's \"quoted\"/lodvane-calendar"},
                      PathCase{"percent", "/tmp/100%s sure/%f %%/lodvane-calendar"},
                      PathCase{"shellCharacters", "/tmp/$HOME/`id`;|&<>*?/cal\\endar"},
                      PathCase{"lineBreak", "/tmp/two\nlines/\tcalendar"},
                      PathCase{"mixedCase", "/Opt/Lodvane/Bin/Lodvane-Calendar"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shortcuts, AProgramsFolderEndingInASlashGivesOneSlashBeforeVennaro) {
    // Replaces the value from SetUp, and TearDown still restores the one from before the test.
    // Plain joining would give "data//applications" here.
    qputenv("XDG_DATA_HOME", (homePath("data") + "/").toUtf8());
    QString folder;
    ASSERT_EQ(GetShellFolder(StartMenuItem, folder), 1);
    EXPECT_EQ(folder, homePath("data/applications/Vennaro"));
}

TEST_F(Shortcuts, TheStartMenuItemIsLookedForOnlyInTheVennaroFolder) {
    QDir().mkpath(homePath(".local/share/applications"));
    // The file has the right name but lies one level too high, so a search of the whole menu tree
    // by name would wrongly report it.
    writeFile(homePath(".local/share/applications/Kalvenor.desktop"), "[Desktop Entry]\n");
    EXPECT_EQ(ShortcutExists(StartMenuItem), 0);
}

// `noHome` chooses the obstacle: true takes the home variables away, false removes just the
// Desktop folder.
struct MissingCase {
    const char* name;
    bool noHome;
    int kind;
};
class MissingFolders : public Shortcuts, public ::testing::WithParamInterface<MissingCase> {};

// No folder to put it in: nothing happens, nothing is said, the entry shows as absent.
TEST_P(MissingFolders, MakeEveryOperationASilentNoOp) {
    const MissingCase& c = GetParam();
    if (c.noHome) {
        // All three have to go: the XDG variables set by SetUp would still lead to a menu and an
        // autostart folder without HOME.
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        QDir(homePath("Desktop")).removeRecursively();
    }
    gCalendar.programPath = "/opt/Lodvane/bin/lodvane-calendar";
    EXPECT_EQ(ShortcutExists(c.kind), 0);
    EXPECT_EQ(CreateShortcut(nullptr, c.kind), 0);
    EXPECT_EQ(DeleteShortcut(nullptr, c.kind), 0);
    // This is what sets a missing folder apart from a failed save, which also returns 0 but does
    // report.
    EXPECT_TRUE(messages.shown().empty());
    // homePath works from the temporary folder itself and not from HOME, so the check holds with
    // the variables unset.
    EXPECT_FALSE(QFileInfo::exists(homePath("Desktop/Kalvenor.desktop")));
}

INSTANTIATE_TEST_SUITE_P(Calendar, MissingFolders,
                         ::testing::Values(MissingCase{"noDesktopFolder", false, DesktopIcon},
                                           MissingCase{"noHomeStartMenu", true, StartMenuItem},
                                           MissingCase{"noHomeStartup", true, StartupItem}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shortcuts, AFailedSaveIsReportedByItsStep) {
    gCalendar.programPath = "/opt/Lodvane/bin/lodvane-calendar";
    QDir().mkpath(homePath(".local/share"));
    // An ordinary file stands where the folder "applications" is needed, so the Vennaro folder
    // cannot be made below it.
    writeFile(homePath(".local/share/applications"), "not a folder");
    messages.expect("Setup");
    EXPECT_EQ(CreateShortcut(nullptr, StartMenuItem), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString text = messages.shown()[0].text;
    EXPECT_TRUE(text.contains("File '/opt/Lodvane/bin/lodvane-calendar'")) << text.toStdString();
    // The match stops after "Code ", leaving open which number the system gives for this obstacle.
    EXPECT_TRUE(text.contains("Method (Save) error detected\nCode ")) << text.toStdString();
}

// A disk that takes only part of an entry: the save fails with the system's code and the
// entry that stood there before is left whole.
TEST_F(Shortcuts, AnEntryWrittenInPartIsToldAndTheOldOneKept) {
    gCalendar.programPath = "/opt/Lodvane/bin/lodvane-calendar";
    ASSERT_EQ(CreateShortcut(nullptr, StartupItem), 1);
    const QByteArray before = readFile(startupEntry());
    // The new path alone has 17 + 200 = 217 characters, so the entry cannot fit in the 64 bytes
    // allowed below.
    gCalendar.programPath = "/opt/Lodvane/bin/" + QString(200, QLatin1Char('k'));
    messages.expect("Setup");
    {
        // The block confines the limit to this one call; the first entry was written before it and
        // the checks run after it.
        const FileSizeLimit limit(64);
        EXPECT_EQ(CreateShortcut(nullptr, StartupItem), 0);
    }
    ASSERT_EQ(messages.shown().size(), 1u);
    // EFBIG is the system's error for a write beyond the file size limit, so the code in the
    // message comes from the write itself.
    EXPECT_TRUE(messages.shown()[0].text.contains(
        QStringLiteral("Method (Save) error detected\nCode %1").arg(EFBIG)))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(readFile(startupEntry()), before);
}

TEST_F(Shortcuts, AProgramWithoutAFullPathFailsAtSetPath) {
    gCalendar.programPath = "lodvane-calendar";
    messages.expect("Setup");
    EXPECT_EQ(CreateShortcut(nullptr, StartupItem), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("Method (SetPath) error detected"));
    // The failure comes at the step that sets the path, before anything is saved, so no file is
    // left behind.
    EXPECT_FALSE(QFileInfo::exists(startupEntry()));
}

TEST_F(Shortcuts, AFailedDeletionNamesTheFileAndKeepsIt) {
    // The existence check is content with a folder of that name, so the deletion is really tried
    // and fails on the folder's contents.
    QDir().mkpath(startupEntry() + "/inside");
    ASSERT_EQ(ShortcutExists(StartupItem), 1);
    messages.expect("Setup");
    EXPECT_EQ(DeleteShortcut(nullptr, StartupItem), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "\nFile '" + startupEntry() + "'\n\nCould not be deleted (error:21)");
    EXPECT_TRUE(QFileInfo::exists(startupEntry()));
}
