/*
 * Keeps tests that create shortcuts out of the real home and gives them a reader for the files
 * they create. SetUp points the environment into a temporary folder before the test body runs and
 * TearDown puts it back, so a derived fixture that overrides either must call it. ReadDesktopEntry
 * undoes the layers of escaping one after the other, which lets a test compare the program path it
 * set with the argument that a launcher would get.
 */
#pragma once

#include "calendartest.h"
#include "runtime/ui/system.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

// A user's home of its own for each test: HOME, the XDG data and config homes in a
// temporary folder, a Desktop folder in it, and everything the desktop would open
// recorded instead.
class ShellTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        // The old values are read before the first qputenv; later there would be only the
        // temporary paths left to restore.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            saved_.insert(name, qgetenv(name));
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_DATA_HOME", homePath(".local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", homePath(".config").toUtf8());
        // The Desktop folder must be there beforehand, since the program makes no icon without it.
        // The menu and autostart folders are left for the program to make.
        QDir().mkpath(homePath("Desktop"));
        rt::setDesktopOpener([this](const QUrl& u) {
            opened << u;
            return taker;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it is taken out before the fixture goes
        // away.
        rt::setDesktopOpener(nullptr);
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it)
            qputenv(it.key().toLatin1().constData(), it.value());
        CalendarTest::TearDown();
    }
    QString homePath(const QString& name) const { return QDir(home_.path()).filePath(name); }
    QString startMenuEntry() const {
        return homePath(".local/share/applications/Vennaro/Kalvenor.desktop");
    }
    QString desktopEntry() const { return homePath("Desktop/Kalvenor.desktop"); }
    QString startupEntry() const { return homePath(".config/autostart/Kalvenor.desktop"); }

    QList<QUrl> opened;
    // What the opener answers to the program; false plays a desktop that does not take the
    // address.
    bool taker = true;

private:
    // Deletes the folder with its contents when the fixture is destroyed, after TearDown has
    // turned the environment away from it.
    QTemporaryDir home_;
    QHash<QString, QByteArray> saved_;
};

// A desktop entry read back as a launcher reads it: its keys, and Exec split into the
// program's arguments (string escapes, then quoting, then "%%"). `fieldCodes` counts
// the field codes left in the arguments.
struct DesktopEntry {
    QHash<QString, QString> keys;
    QStringList exec;
    int fieldCodes = 0;
};

// Undoes the string escapes alone. An unknown escape gives the character itself, so two
// backslashes become one, and a single backslash at the very end is kept.
inline QString UnescapeEntryString(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != u'\\' || i + 1 >= v.size()) {
            out += v[i];
            continue;
        }
        const QChar c = v[++i];
        out += c == u's'   ? QChar(u' ')
               : c == u'n' ? QChar(u'\n')
               : c == u't' ? QChar(u'\t')
               : c == u'r' ? QChar(u'\r')
                           : c;
    }
    return out;
}

inline DesktopEntry ReadDesktopEntry(const QByteArray& bytes) {
    DesktopEntry e;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const qsizetype eq = line.indexOf(u'=');
        // Splits at the first equals sign, so a value may hold more of them. Group headers, blank
        // lines and lines without a key are passed over, and a repeated key keeps its last value.
        if (eq > 0 && !line.startsWith(u'['))
            e.keys.insert(line.left(eq), line.mid(eq + 1));
    }
    const QString exec = UnescapeEntryString(e.keys.value("Exec"));
    QString arg;
    // `inArg` is kept apart from the text of `arg`, so that an empty pair of quotes still counts
    // as an argument.
    bool inArg = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Inside quotes a backslash makes the next character plain. A backslash in a path is
            // thus written as four: the string escapes leave two and this step leaves one.
            if (c == u'\\' && i + 1 < exec.size())
                arg += exec[++i];
            else if (c == u'"')
                quoted = false;
            else
                arg += c;
        } else if (c == u'"') {
            quoted = inArg = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArg)
                e.exec << arg;
            arg.clear();
            inArg = false;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (inArg)
        e.exec << arg;
    for (QString& a : e.exec) {
        QString plain;
        for (qsizetype i = 0; i < a.size(); ++i) {
            // Both "100%%s" and "100%s" come out as "100%s"; only the count tells them apart, 0
            // for the first and 1 for the second. A test must therefore look at `fieldCodes` as
            // well as at the text.
            if (a[i] == u'%' && i + 1 < a.size()) {
                if (a[i + 1] != u'%')
                    ++e.fieldCodes;
                plain += a[++i] == u'%' ? QStringLiteral("%") : QStringLiteral("%") + a[i];
            } else
                plain += a[i];
        }
        a = plain;
    }
    return e;
}
