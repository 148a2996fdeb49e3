/*
 * Loads an INI file into a document, reads and changes settings in memory and writes the result
 * back. The file on disk changes only at save(), so the tests compare its bytes after that call.
 * load() takes a size limit and answers with a status that tells a missing file from one too
 * large. The fixture opens no database and keeps its file in the data folder.
 */
#include "runtime/profiledocument.h"

#include "tests/support/harness.h"

#include <QFile>

class ProfileDoc : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    QString file() const { return dataPath(QStringLiteral("doc.ini")); }
    void write(const QByteArray& bytes) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ProfileDoc, NamesMatchWithoutCaseAndTheFirstRepeatCounts) {
    // Both export and the section occur twice. The first export wins, and the second [OPTIONS] is
    // not merged into the first, so its Import is not found.
    write("; kept\r\n[Options]\r\n Export = a.clx \r\nexport=second\r\n[OPTIONS]\r\nImport=x\r\n");
    rt::ProfileDocument d;
    ASSERT_EQ(d.load(file(), 1 << 20), rt::ProfileDocument::Status::Ok);
    EXPECT_EQ(d.value("options", "EXPORT"), "a.clx");
    EXPECT_FALSE(d.hasKey("Options", "Import"));
    EXPECT_EQ(d.value("Options", "Import", "none"), "none");
    // A number that is absent gives the caller's default, a negative one included.
    EXPECT_EQ(d.number("Options", "missing", -7), -7);
}

TEST_F(ProfileDoc, ChangesKeepCommentsAndOtherLines) {
    write("; heading\n[A]\nx=1\n; note\n\n[B]\ny=2\n");
    rt::ProfileDocument d;
    ASSERT_EQ(d.load(file(), 1 << 20), rt::ProfileDocument::Status::Ok);
    d.setValue("a", "X", "5");
    // A new key follows the last setting of its section, so z lands before the note and not after
    // it. The new section C goes to the end without a blank line, unlike with SetProfileString.
    d.setValue("A", "z", "6");
    d.setValue("C", "w", "7");
    ASSERT_TRUE(d.save(file()));
    EXPECT_EQ(read(), "; heading\n[A]\nx=5\nz=6\n; note\n\n[B]\ny=2\n[C]\nw=7\n");
}

struct RoundTripCase {
    const char* name;
    QString value;
};
class ProfileDocValues : public ProfileDoc, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ProfileDocValues, ValuesReadBackAsWritten) {
    rt::ProfileDocument d;
    d.setValue("S", "k", GetParam().value);
    ASSERT_TRUE(d.save(file()));
    // A second document reads the file, so the value cannot come from the memory of the first.
    rt::ProfileDocument back;
    ASSERT_EQ(back.load(file(), 1 << 20), rt::ProfileDocument::Status::Ok);
    EXPECT_EQ(back.value("S", "k"), GetParam().value);
}

// Blanks at the ends are the hard case, since reading drops them from an ordinary line. Values
// that hold quotes of their own must keep them.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileDocValues,
    ::testing::Values(RoundTripCase{"blanksOutside", "  Club Night  "},
                      RoundTripCase{"quotes", "\"Quoted\""}, RoundTripCase{"oneQuote", "a\""},
                      RoundTripCase{"specials", "a=b; [c] %1 &x & d"},
                      RoundTripCase{"nonAscii", QString::fromUtf8("Fête Nationale – Zürich")},
                      RoundTripCase{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileDoc, LineBreaksNeverReachTheFile) {
    rt::ProfileDocument d;
    // Each break becomes one blank. The key set next shows that the following line still starts
    // where it should.
    d.setValue("S", "k", "one\ntwo\rthree");
    d.setValue("S", "after", "x");
    ASSERT_TRUE(d.save(file()));
    EXPECT_EQ(read(), "[S]\nk=one two three\nafter=x\n");
}

TEST_F(ProfileDoc, FilesAboveTheLimitAreRefusedUnread) {
    write(QByteArray(5000, 'x'));
    rt::ProfileDocument d;
    // 5000 bytes against a limit of 4000. A file that does not exist gives Missing, so callers can
    // tell the two apart.
    EXPECT_EQ(d.load(file(), 4000), rt::ProfileDocument::Status::TooLarge);
    EXPECT_EQ(d.load(dataPath("none.ini"), 4000), rt::ProfileDocument::Status::Missing);
}

TEST_F(ProfileDoc, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    write("[S]\nk=old\n");
    rt::ProfileDocument d;
    d.setValue("S", "k", "new");
    // The folder does not exist, so save() cannot write there and must return false with a reason
    // in errorString().
    EXPECT_FALSE(d.save(dataPath("missing/folder/doc.ini")));
    EXPECT_FALSE(d.errorString().isEmpty());
    EXPECT_EQ(read(), "[S]\nk=old\n");
}
