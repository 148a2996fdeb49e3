// Another user's database, reached through this user's own data folder (its Lodvane.ini
// names the file): the desk that may only read it says so before the clerk types, refuses a
// save in plain words, sees the owner's saves when it reads again, and leaves nothing beside
// the file, so that the owner's next desk saves. Each desk is this test program in a process
// of its own, run as ReadingDesk.Child as an ordinary user: the owner (daemon) and the
// reader (nobody).
#include "reading_desks.h"
#include "runtime/wholefile.h"
#include "tests/support/databasefile.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kFolder = kReadingDeskFolder;
const char* const kFileLimit = "LODVANE_READING_DESK_FILE_LIMIT";
const QString kSaid = QStringLiteral("desk: ");

// Where the owner keeps the file, and who writes it while the reader's desk is open.
enum class Kept {
    OwnersFolder, // 644 in the owner's folder, which the reader may not write
    SharedFolder, // 644 in a folder both may write
    NoOneWrites,  // 444 in the owner's folder; the superuser writes it
};

struct ReadingCase {
    const char* name;
    Kept kept;
    // Whether the writer's connection is open (its journal files beside the file) from
    // before the reader's desk starts until after it ended.
    bool writerConnected;
    // Whether the save keeps the file's size and modification time, as one in the same step
    // of a coarse clock does.
    bool keepsTime = false;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name;
}

// The writer's sqlite3 shell (the owner's, or the superuser's for a file no one may write),
// kept connected: each statement is waited for until the shell says it is done.
class WriterShell {
public:
    ~WriterShell() {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(60000))
            p_.kill();
        p_.waitForFinished(60000);
    }
    bool start(QStringList command) {
        p_.setProcessChannelMode(QProcess::MergedChannels);
        p_.start(command.takeFirst(), command);
        return p_.waitForStarted(10000);
    }
    // What the statement printed ("" for none).
    std::string run(const QString& sql) {
        p_.write((sql + QStringLiteral(";\nSELECT 'done';\n")).toUtf8());
        QString said;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            while (p_.canReadLine()) {
                const QString line = QString::fromUtf8(p_.readLine()).trimmed();
                if (line == QLatin1String("done"))
                    return said.trimmed().toStdString();
                said += line + QLatin1Char('\n');
            }
            p_.waitForReadyRead(1000);
        }
        return "no answer: " + said.toStdString();
    }

private:
    QProcess p_;
};

// The owner's and the reader's desks, each in a folder of its user's.
class OwnerAndReader : public ReadingDesks {
protected:
    // `limit`: the largest file the desk may write, in bytes (none when 0).
    bool startDesk(ChildTest& desk, const OrdinaryUser& user, const QString& folder,
                   qint64 limit = 0) {
        QProcessEnvironment env = user.environment(QProcessEnvironment::systemEnvironment());
        env.insert(QString::fromLatin1(kFolder), folder);
        if (limit)
            env.insert(QString::fromLatin1(kFileLimit), QString::number(limit));
        return desk.start(QStringLiteral("ReadingDesk.Child"), env, user.runner);
    }

    // The writer's shell on the file: the owner's, or the superuser's, who writes a file no
    // one may write.
    bool startWriter(WriterShell& writer, const QString& database, bool superuser) {
        QStringList command = superuser ? QStringList() : owner.runner;
        command << QStringLiteral("sqlite3") << database;
        return writer.start(command);
    }

    // The owner's current database, its desk ended, in the owner's folder, which the reader
    // passes through.
    QString ownersDatabase() {
        connectDatabase();
        return ReadingDesks::ownersDatabase();
    }

    // The owner's desk on `database`, holding one save in its journal files.
    void ownersDeskSaves(ChildTest& desk, const QString& database) {
        ASSERT_TRUE(startDesk(desk, owner, deskFolder(owner, QStringLiteral("desk"), database)));
        ASSERT_EQ(desk.next(), "logon: Lodvane Log On") << desk.log().toStdString();
        desk.tell("save");
        ASSERT_EQ(desk.next(), "saved") << desk.log().toStdString();
    }
};

class ReadingAnotherUsersDatabase : public OwnerAndReader,
                                    public ::testing::WithParamInterface<ReadingCase> {};

} // namespace

TEST_P(ReadingAnotherUsersDatabase, ReadsTheOwnersSavesAndLeavesTheOwnerSaving) {
    const Kept kept = GetParam().kept;
    const bool superuser = kept == Kept::NoOneWrites;
    // The owner's current database, its desk ended.
    connectDatabase();
    sqlca.disconnect();
    const QString ownerFolder = at(QStringLiteral("owner"));
    const QString shared = at(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(ownerFolder));
    ASSERT_TRUE(QDir().mkpath(shared));
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const QString database =
        (kept == Kept::SharedFolder ? shared : ownerFolder) + QStringLiteral("/Lodvane.db");
    ASSERT_TRUE(QFile::copy(dataPath(QStringLiteral("Lodvane.db")), database));
    owner.give(ownerFolder);
    owner.give(shared);
    ::chmod(QFile::encodeName(ownerFolder).constData(), 0755);
    ::chmod(QFile::encodeName(database).constData(), kept == Kept::NoOneWrites ? 0444 : 0644);
    const QString rates = QStringLiteral("SELECT count(*) FROM rate_type_tb");
    const QString before = dbfile::shell(database, rates);
    const QString save = QStringLiteral("INSERT INTO rate_type_tb VALUES ('%1')");
    auto writer = std::make_unique<WriterShell>();
    if (GetParam().writerConnected) {
        ASSERT_TRUE(startWriter(*writer, database, superuser));
        ASSERT_EQ(writer->run(QStringLiteral("PRAGMA journal_mode")), "wal");
    }

    ChildTest desk(kSaid);
    ASSERT_TRUE(startDesk(desk, reader, deskFolder(reader, QStringLiteral("reader"), database)));
    // Marked read-only before the clerk types.
    ASSERT_EQ(desk.next(), "logon: Lodvane Log On (read-only)") << desk.log().toStdString();
    desk.tell("logon");
    EXPECT_EQ(desk.next(), "frame: Lodvane  -  Main Window (read-only)")
        << desk.log().toStdString();
    desk.tell("read");
    EXPECT_EQ(desk.next(), QStringLiteral("rates ") + before) << desk.log().toStdString();
    desk.tell("save");
    EXPECT_EQ(desk.next(), QStringLiteral("error: The database %1 is open only to be read: this "
                                          "user may not change it. Nothing was saved.")
                               .arg(database))
        << desk.log().toStdString();

    // Saved while the reader's desk is open: seen when it reads again.
    if (!GetParam().writerConnected) {
        struct stat was {};
        ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &was), 0);
        {
            WriterShell once;
            ASSERT_TRUE(startWriter(once, database, superuser));
            EXPECT_EQ(once.run(save.arg(QStringLiteral("Winter"))), "");
        }
        if (GetParam().keepsTime) {
            struct stat is {};
            ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &is), 0);
            ASSERT_EQ(is.st_size, was.st_size) << "the save must keep the file's size";
            const timespec times[2] = {was.st_atim, was.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(database).constData(), times, 0), 0);
        }
    } else {
        EXPECT_EQ(writer->run(save.arg(QStringLiteral("Winter"))), "");
    }
    desk.tell("read");
    EXPECT_EQ(desk.next(), QStringLiteral("rates %1").arg(before.toInt() + 1))
        << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next(), "ended") << desk.log().toStdString();
    EXPECT_EQ(filesOf(reader, database), QStringList());
    writer.reset();
    EXPECT_EQ(filesOf(reader, database), QStringList());

    // The owner's next desk saves.
    if (!superuser) {
        ChildTest next(kSaid);
        ASSERT_TRUE(startDesk(next, owner, deskFolder(owner, QStringLiteral("desk"), database)));
        ASSERT_EQ(next.next(), "logon: Lodvane Log On") << next.log().toStdString();
        next.tell("save");
        EXPECT_EQ(next.next(), "saved") << next.log().toStdString();
        next.tell("quit");
        EXPECT_EQ(next.next(), "ended") << next.log().toStdString();
    } else {
        WriterShell next;
        ASSERT_TRUE(startWriter(next, database, true));
        EXPECT_EQ(next.run(save.arg(QStringLiteral("Autumn"))), "");
    }
    EXPECT_EQ(dbfile::shell(database, rates).toInt(), before.toInt() + 2);
    EXPECT_EQ(dbfile::shell(database, QStringLiteral("PRAGMA integrity_check")), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ReadingAnotherUsersDatabase,
    ::testing::Values(
        ReadingCase{"InTheOwnersFolder", Kept::OwnersFolder, false},
        ReadingCase{"SavedWithinOneStepOfTheFilesClock", Kept::OwnersFolder, false, true},
        ReadingCase{"InASharedFolder", Kept::SharedFolder, false},
        ReadingCase{"ThatNoOneMayWrite", Kept::NoOneWrites, false},
        ReadingCase{"InASharedFolderWhileTheOwnerIsConnected", Kept::SharedFolder, true},
        ReadingCase{"ThatNoOneMayWriteWhileItsWriterIsConnected", Kept::NoOneWrites, true}),
    [](const auto& i) { return std::string(i.param.name); });

// The owner's shell keeps the file open with its journal files as readable as the file, and
// the reader's desk reads beside them; then the owner makes the three files theirs alone and
// saves: the reader's next read says that it may no longer read them, not the save.
TEST_F(OwnerAndReader, BesideTheOwnersJournalsMadeOwnerOnlyTheNextReadSaysSo) {
    const QString database = ownersDatabase();
    ::chmod(QFile::encodeName(database).constData(), 0644);
    const QString rates = QStringLiteral("SELECT count(*) FROM rate_type_tb");
    WriterShell writer;
    ASSERT_TRUE(startWriter(writer, database, false));
    ASSERT_EQ(writer.run(QStringLiteral("PRAGMA journal_mode")), "wal");
    ASSERT_EQ(writer.run(QStringLiteral("INSERT INTO rate_type_tb VALUES ('Winter')")), "");
    const QString before = QString::fromStdString(writer.run(rates));
    ASSERT_TRUE(QFileInfo::exists(database + QStringLiteral("-wal")));

    ChildTest desk(kSaid);
    ASSERT_TRUE(startDesk(desk, reader, deskFolder(reader, QStringLiteral("reader"), database)));
    ASSERT_EQ(desk.next(), "logon: Lodvane Log On (read-only)") << desk.log().toStdString();
    desk.tell("read");
    ASSERT_EQ(desk.next(), QStringLiteral("rates ") + before) << desk.log().toStdString();
    for (const char* journal : {"", "-wal", "-shm"})
        ASSERT_EQ(::chmod(QFile::encodeName(database + QLatin1String(journal)).constData(), 0600),
                  0);
    EXPECT_EQ(writer.run(QStringLiteral("INSERT INTO rate_type_tb VALUES ('Spring')")), "");
    desk.tell("read");
    EXPECT_EQ(desk.next(), QStringLiteral("error: The database connection was lost. The database "
                                          "%1 may not be read by this user: its owner keeps it to "
                                          "themselves. Nothing was changed.")
                               .arg(database))
        << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next(), "ended") << desk.log().toStdString();
    EXPECT_EQ(filesOf(reader, database), QStringList());
}

// The owner's file on a file system whose clock steps in whole seconds (ext2 of 128-byte
// inodes, mounted from an image of the test's own), as a FAT disk's or a network share's
// does: a save in the same second as the one before, in WAL mode, leaves the file's size,
// times and header as they were, and only the system's word of the write tells it. The
// reader's desk sees each save, that one too.
class OnASecondsClock : public OwnerAndReader {
protected:
    void SetUp() override {
        OwnerAndReader::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString image = at(QStringLiteral("disk.img"));
        mounted_ = at(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(mounted_));
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(8 << 20));
        file.close();
        if (QProcess::execute(QStringLiteral("mke2fs"),
                              {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ext2"),
                               QStringLiteral("-I"), QStringLiteral("128"), QStringLiteral("-F"),
                               image}) != 0 ||
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("loop"), image, mounted_}) !=
                0) {
            mounted_.clear();
            GTEST_SKIP() << "no file system of whole seconds could be made and mounted here";
        }
    }
    void TearDown() override {
        if (!mounted_.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {mounted_});
        OwnerAndReader::TearDown();
    }
    QString mounted_;
};

TEST_F(OnASecondsClock, TheReaderSeesASaveThatKeepsTheFilesSizeTimesAndHeader) {
    const QString folder = mounted_ + QStringLiteral("/owner");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/Lodvane.db");
    ASSERT_TRUE(QFile::copy(ownersDatabase(), database));
    owner.give(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(database).constData(), 0644);
    const QString rates = QStringLiteral("SELECT count(*) FROM rate_type_tb");
    int count = dbfile::shell(database, rates).toInt();
    auto save = [this, &database, &count] {
        WriterShell writer;
        EXPECT_TRUE(startWriter(writer, database, false));
        EXPECT_EQ(
            writer.run(QStringLiteral("INSERT INTO rate_type_tb VALUES ('Rate %1')").arg(++count)),
            "");
    };
    // The file's size, times and header, as a look without the system's word sees them.
    auto looks = [&database] {
        struct stat st {};
        ::stat(QFile::encodeName(database).constData(), &st);
        QFile file(database);
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
        return QStringLiteral("%1 %2.%3 %4.%5 ")
                   .arg(st.st_size)
                   .arg(st.st_mtim.tv_sec)
                   .arg(st.st_mtim.tv_nsec)
                   .arg(st.st_ctim.tv_sec)
                   .arg(st.st_ctim.tv_nsec) +
               QString::fromLatin1(header.toHex());
    };
    save();

    ChildTest desk(kSaid);
    ASSERT_TRUE(startDesk(desk, reader, deskFolder(reader, QStringLiteral("reader"), database)));
    ASSERT_EQ(desk.next(), "logon: Lodvane Log On (read-only)") << desk.log().toStdString();
    // Saves follow each other, each read after it, until one falls in the same second as
    // the save before it.
    bool unseen = false;
    for (int tries = 0; tries < 50 && !unseen && !HasFailure(); ++tries) {
        desk.tell("read");
        ASSERT_EQ(desk.next().toStdString(), "rates " + std::to_string(count))
            << desk.log().toStdString();
        const QString before = looks();
        save();
        unseen = looks() == before;
        desk.tell("read");
        EXPECT_EQ(desk.next().toStdString(), "rates " + std::to_string(count))
            << (unseen ? "a save that kept the file's size, times and header" : "a save") << "\n"
            << desk.log().toStdString();
    }
    EXPECT_TRUE(unseen) << "no two saves fell within one second";
    desk.tell("quit");
    EXPECT_EQ(desk.next(), "ended") << desk.log().toStdString();
    EXPECT_EQ(filesOf(reader, database), QStringList());
}

// The owner's desk is open, or was killed, its journal files its own alone, and the owner
// has let others read the file itself: the reader's desk, which cannot read the saves those
// files hold, says what it knows (not whether that desk is open) and stops, and the owner's
// desk goes on saving.
struct BesideCase {
    const char* name;
    bool killed; // the owner's desk was killed after its save, its files left beside the file
};

void PrintTo(const BesideCase& c, std::ostream* os) {
    *os << c.name;
}

class BesideTheOwnersDesk : public OwnerAndReader,
                            public ::testing::WithParamInterface<BesideCase> {};

TEST_P(BesideTheOwnersDesk, WhoseFilesItCannotReadSaysSo) {
    const QString database = ownersDatabase();
    ChildTest desk(kSaid);
    ASSERT_NO_FATAL_FAILURE(ownersDeskSaves(desk, database));
    if (GetParam().killed)
        desk.kill();
    ::chmod(QFile::encodeName(database).constData(), 0644);
    ASSERT_TRUE(QFileInfo::exists(database + QStringLiteral("-wal")));

    ChildTest reading(kSaid);
    ASSERT_TRUE(startDesk(reading, reader, deskFolder(reader, QStringLiteral("reader"), database)));
    EXPECT_EQ(reading.next().section(QLatin1Char('|'), 0, 0),
              QStringLiteral("stopped: Database Connect Error: The database %1 has working files "
                             "beside it (Lodvane.db-wal, Lodvane.db-shm), kept by its owner's "
                             "desk while it is open or left by one that ended without closing, "
                             "which this user may not read. It can be read once the owner's "
                             "desk has ended, or has been started and ended again.")
                  .arg(database))
        << reading.log().toStdString();
    EXPECT_EQ(filesOf(reader, database), QStringList());
    if (!GetParam().killed) {
        desk.tell("save");
        EXPECT_EQ(desk.next(), "saved") << desk.log().toStdString();
        desk.tell("quit");
        EXPECT_EQ(desk.next(), "ended") << desk.log().toStdString();
        return;
    }
    // Started and ended again, the owner's desk takes its files away: then the file is read.
    ChildTest again(kSaid);
    ASSERT_TRUE(startDesk(again, owner, at(QStringLiteral("desk"))));
    ASSERT_EQ(again.next(), "logon: Lodvane Log On") << again.log().toStdString();
    again.tell("quit");
    ASSERT_EQ(again.next(), "ended") << again.log().toStdString();
    ::chmod(QFile::encodeName(database).constData(), 0644);
    ChildTest later(kSaid);
    ASSERT_TRUE(startDesk(later, reader, at(QStringLiteral("reader"))));
    EXPECT_EQ(later.next(), "logon: Lodvane Log On (read-only)") << later.log().toStdString();
    later.tell("quit");
    EXPECT_EQ(later.next(), "ended") << later.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shell, BesideTheOwnersDesk,
                         ::testing::Values(BesideCase{"ThatIsOpen", false},
                                           BesideCase{"ThatWasKilled", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// The reader's data folder holds a link to the owner's database, whose journal files are
// beside the file the link leads to, holding a save: the reader sees that save, or, where it
// may not read them, is refused; never the file as it was before.
struct LinkCase {
    const char* name;
    bool ownersDesk; // the save is the owner's desk's (its files the owner's alone), not the
                     // owner's sqlite3 shell's (its files as readable as the database)
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class ThroughALink : public OwnerAndReader, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ThroughALink, TheReaderSeesTheOwnersUncheckpointedSaveOrIsRefused) {
    const QString database = ownersDatabase();
    const QString before =
        dbfile::shell(database, QStringLiteral("SELECT count(*) FROM rate_type_tb"));

    ChildTest desk(kSaid);
    WriterShell shell;
    if (GetParam().ownersDesk) {
        ASSERT_NO_FATAL_FAILURE(ownersDeskSaves(desk, database));
        // The owner lets others read the file itself; its desk's files stay its own.
        ::chmod(QFile::encodeName(database).constData(), 0644);
    } else {
        ::chmod(QFile::encodeName(database).constData(), 0644);
        ASSERT_TRUE(startWriter(shell, database, false));
        ASSERT_EQ(shell.run(QStringLiteral("PRAGMA journal_mode")), "wal");
        ASSERT_EQ(shell.run(QStringLiteral("INSERT INTO rate_type_tb VALUES ('Winter')")), "");
    }
    // The save is in the owner's -wal file, not yet in the database file.
    ASSERT_GT(QFileInfo(database + QStringLiteral("-wal")).size(), 0);

    const QString readerFolder = deskFolder(reader, QStringLiteral("reader"), QString());
    ASSERT_TRUE(QFile::link(database, readerFolder + QStringLiteral("/Lodvane.db")));
    reader.give(readerFolder);
    ChildTest reading(kSaid);
    ASSERT_TRUE(startDesk(reading, reader, readerFolder));
    const QString said = reading.next();
    if (GetParam().ownersDesk) {
        EXPECT_TRUE(said.startsWith(QStringLiteral("stopped: Database Connect Error: The database "
                                                   "%1 has working files beside it")
                                        .arg(database)))
            << reading.log().toStdString();
    } else {
        ASSERT_EQ(said, "logon: Lodvane Log On (read-only)") << reading.log().toStdString();
        reading.tell("read");
        EXPECT_EQ(reading.next(), QStringLiteral("rates %1").arg(before.toInt() + 1))
            << reading.log().toStdString();
        reading.tell("quit");
        EXPECT_EQ(reading.next(), "ended") << reading.log().toStdString();
    }
    EXPECT_EQ(filesOf(reader, database), QStringList());
    if (GetParam().ownersDesk) {
        desk.tell("quit");
        EXPECT_EQ(desk.next(), "ended") << desk.log().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, ThroughALink,
                         ::testing::Values(LinkCase{"WhileTheOwnersDeskHoldsASave", true},
                                           LinkCase{"WhileTheOwnersShellHoldsASave", false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The owner's desk starts on its own database, up to date, with the largest file it may
// write (`ulimit -f 8`) smaller than SQLite's -shm file: the start says why it cannot open
// the file, not that the file needs bringing up to date, and leaves nothing beside it.
TEST_F(OwnerAndReader, PastTheLargestFileTheStartSaysWhyAndLeavesNoJournal) {
    const QString database = ownersDatabase();
    const QString folder = QFileInfo(database).path();
    const QString deskAt = deskFolder(owner, QStringLiteral("desk"), database);

    ChildTest desk(kSaid);
    ASSERT_TRUE(startDesk(desk, owner, deskAt, 8 * 1024));
    const QString said = desk.next();
    EXPECT_TRUE(said.startsWith(QStringLiteral("stopped: Database Connect Error: The database %1 "
                                               "could not be opened: ")
                                    .arg(database)))
        << desk.log().toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("File too large"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("brought up to date"))) << said.toStdString();
    EXPECT_EQ(desk.next(), "") << desk.log().toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Lodvane.db")});

    // Without the limit, the next start opens it.
    ChildTest next(kSaid);
    ASSERT_TRUE(startDesk(next, owner, deskAt));
    EXPECT_EQ(next.next(), "logon: Lodvane Log On") << next.log().toStdString();
    next.tell("quit");
    EXPECT_EQ(next.next(), "ended") << next.log().toStdString();
}

// The owner keeps the folder the file is in to themselves (700): the reader's start names the
// file, the folder and why it cannot read it, and makes nothing in its place.
TEST_F(OwnerAndReader, InAFolderItsOwnerKeepsTheStartSaysWhichAndWhy) {
    const QString database = ownersDatabase();
    const QString folder = QFileInfo(database).path();
    ::chmod(QFile::encodeName(database).constData(), 0644);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    ChildTest desk(kSaid);
    ASSERT_TRUE(startDesk(desk, reader, deskFolder(reader, QStringLiteral("reader"), database)));
    EXPECT_EQ(desk.next().section(QLatin1Char('|'), 0, 0),
              QStringLiteral("stopped: Database Connect Error: The database %1 may not be read "
                             "by this user: its owner keeps the folder %2 to themselves "
                             "(Permission denied). Nothing was changed.")
                  .arg(database, folder))
        << desk.log().toStdString();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Lodvane.db")});
}

class ReadingDesk : public ReadingDeskChild {};

// A desk on the data folder the test made: says the logon window's title, then on each line
// logs on and says the frame's title ("logon"), reads the rates' count ("read"), saves a rate
// ("save") or ends ("quit").
TEST_F(ReadingDesk, Child) {
    if (!takeReadingDeskFolder())
        GTEST_SKIP() << "run by ReadingAnotherUsersDatabase in a process of its own";
    messages.allow(QString());
    if (const QByteArray limit = qgetenv(kFileLimit); !limit.isEmpty()) {
        rt::FailWritesPastTheFileSizeLimit();
        ASSERT_TRUE(LowerFileSizeLimit(limit.toULongLong()));
    }
    start();
    const std::string said = kSaid.toStdString();
    if (!logon() || app->ended()) {
        std::cout << said
                  << "stopped: " << messages.log().join(QLatin1Char('|')).simplified().toStdString()
                  << std::endl;
        return;
    }
    std::cout << said << "logon: " << logon()->windowTitle().toStdString() << std::endl;
    std::string line;
    int saves = 0;
    while (std::getline(std::cin, line) && line != "quit") {
        if (line == "read") {
            qint64 rates = -1;
            if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM rate_type_tb"), {},
                                 {&rates}) == 0)
                std::cout << said << "rates " << rates << std::endl;
            else
                std::cout << said << "error: " << sqlca.SQLErrText.simplified().toStdString()
                          << std::endl;
        } else if (line == "logon") {
            messages.clear();
            logOn(QStringLiteral("vxk"), QStringLiteral("kfw"));
            if (frame())
                std::cout << said << "frame: " << frame()->windowTitle().toStdString() << std::endl;
            else
                std::cout << said << "refused: "
                          << messages.log().join(QLatin1Char('|')).simplified().toStdString()
                          << std::endl;
        } else if (line == "save") {
            if (sqlca.beginWrite() == 0 &&
                sqlca.execute(QStringLiteral("INSERT INTO rate_type_tb VALUES (?)"),
                              {QStringLiteral("Spring %1-%2").arg(::getpid()).arg(++saves)}) == 0 &&
                sqlca.commit() == 0) {
                std::cout << said << "saved" << std::endl;
            } else {
                std::cout << said << "error: " << sqlca.SQLErrText.simplified().toStdString()
                          << std::endl;
                sqlca.rollback();
            }
        }
    }
    endDesk(said);
}
