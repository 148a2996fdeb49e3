/*
 * Reads and writes single settings of INI files through functions that take the path on each call,
 * and checks what is left in the file. A test puts a starting text in place with write(), calls
 * the function on that path and compares either the returned value or the whole text from read().
 * Lookups fall back to the caller's default, while writes return 1, or -1 when refused. The
 * registry functions are checked the same way against a file in the data folder.
 */
#include "runtime/profile.h"

#include "tests/support/harness.h"

#include <QFile>
#include <QFileInfo>

class Profile : public LodvaneTest {
protected:
    // These tests need only the data folder, so the base class is told not to connect.
    bool connectOnSetUp() const override { return false; }
    QString ini() const { return dataPath(QStringLiteral("Lodvane.ini")); }
    QString read() const {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void write(const char* text) {
        QFile f(ini());
        // WriteOnly empties an existing file, so each write() replaces the whole content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "the settings file names the test server";
    // Three ways to find nothing, in turn: no file, a section without the key, and no such
    // section. The default of one blank must come back as it is, not trimmed.
    EXPECT_EQ(rt::ProfileString(ini(), "Database", "DBMS", " "), " ");
    write("[Database]\nDBMS=SQLite\n");
    EXPECT_EQ(rt::ProfileString(ini(), "Database", "DataBase", " "), " ");
    EXPECT_EQ(rt::ProfileString(ini(), "UserID", "id", ""), "");
}

TEST_F(Profile, SectionAndKeyMatchWithoutCase) {
    // The blanks around the key and its value are dropped, so " dbms = SQLite " gives "SQLite".
    write("; installed settings\n[DATABASE]\n dbms = SQLite \nLock=RC\n[UserID]\nid=jane\n");
    EXPECT_EQ(rt::ProfileString(ini(), "Database", "DBMS", " "), "SQLite");
    EXPECT_EQ(rt::ProfileString(ini(), "database", "lock", " "), "RC");
    EXPECT_EQ(rt::ProfileString(ini(), "userid", "ID", ""), "jane");
}

TEST_F(Profile, WritingKeepsEveryOtherLine) {
    write("; installed settings\n[Database]\nDBMS=SQLite\n\n[UserID]\nid=jane\n; end\n");
    // Found as [UserID] and id in spite of the letter case. The file keeps its own spelling, so
    // the line becomes id=bob and not ID=bob.
    ASSERT_EQ(rt::SetProfileString(ini(), "userid", "ID", "bob"), 1);
    EXPECT_EQ(read(), "; installed settings\n[Database]\nDBMS=SQLite\n\n[UserID]\nid=bob\n; end\n");
    // A new key goes behind the last setting of its section, before the blank line. Its value
    // holds an equals sign, so reading it back below must split at the first one only.
    ASSERT_EQ(rt::SetProfileString(ini(), "Database", "DbParm", "x=1"), 1);
    EXPECT_EQ(
        read(),
        "; installed settings\n[Database]\nDBMS=SQLite\nDbParm=x=1\n\n[UserID]\nid=bob\n; end\n");
    // An unknown section is added at the end of the file, set off by a blank line.
    ASSERT_EQ(rt::SetProfileString(ini(), "Mail", "Server", "localhost"), 1);
    EXPECT_TRUE(read().endsWith("; end\n\n[Mail]\nServer=localhost\n"));
    EXPECT_EQ(rt::ProfileString(ini(), "Database", "DbParm", ""), "x=1");
}

TEST_F(Profile, OwnerOnlyFileStaysOwnerOnlyAfterWrite) {
    write("[Mail]\nPassword=old\n");
    // Must come before the write: what is checked is that changing a setting does not bring back
    // wider permissions.
    ASSERT_TRUE(rt::RestrictToOwner(ini()));
    ASSERT_EQ(rt::SetProfileString(ini(), "Mail", "Password", "new"), 1);
    EXPECT_EQ(QFileInfo(ini()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(Profile, RegistryStandInLivesInTheDataFolder) {
    ASSERT_EQ(
        rt::RegistrySet("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane", "Driver", "x"), 1);
    EXPECT_TRUE(QFileInfo::exists(dataPath("registry.ini")));
    // Read with a small d though written as Driver, so names match without case here too.
    EXPECT_EQ(rt::RegistryGet("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane", "driver"),
              "x");
}

TEST_F(Profile, ALineBreakInASettingIsRefusedAndTheFileKept) {
    const QString file = dataPath(QStringLiteral("lines.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Database]\r\nDBMS=SQLite\r\n");
    }
    // Takes the raw bytes, so that a changed CRLF would show as well.
    auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // A break is tried in the value, the section and the key. The first value would otherwise add
    // a [Manager] section of its own.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Database", "DBMS", "x\n[Manager]\nLogon=yes"},
        {"Database", "DBMS", "x\r"},
        {"Data\nbase", "DBMS", "x"},
        {"Database", "Key\r\nOther", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::SetProfileString(file, c.section, c.key, c.value), -1) << c.value;
    EXPECT_EQ(bytes(), before);
    // A plain value is still accepted after the refusals.
    EXPECT_EQ(rt::SetProfileString(file, "Database", "DBMS", "ODBC"), 1);
}
