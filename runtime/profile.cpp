#include "runtime/profile.h"

#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/wholefile.h"

#include <QFile>
#include <QFileDevice>
#include <QStringList>
#include <QTextStream>

namespace rt {

namespace {

QStringList readLines(const QString& file, bool* ok = nullptr) {
    // Not even read: a descriptor of the database closed here drops the connection's locks.
    if (IsOpenDatabaseFile(file)) {
        if (ok)
            *ok = false;
        return {};
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (ok)
            *ok = !f.exists();
        return {};
    }
    if (ok)
        *ok = true;
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

bool isSection(const QString& line, QString* name) {
    QString t = line.trimmed();
    if (t.startsWith('[') && t.contains(']')) {
        *name = t.mid(1, t.indexOf(']') - 1).trimmed();
        return true;
    }
    return false;
}

// Index of the key's line inside `section`, or -1; `sectionEnd` receives the index
// after the section's last line (or -1 when the section is missing).
int findKey(const QStringList& lines, const QString& section, const QString& key, int* sectionEnd) {
    bool inSection = false;
    int found = -1;
    *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        const QString t = lines[i].trimmed();
        if (!t.isEmpty() && !t.startsWith(';'))
            *sectionEnd = i + 1;
        int eq = lines[i].indexOf('=');
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0 &&
            found < 0)
            found = i;
    }
    return found;
}

} // namespace

QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue) {
    const QStringList lines = readLines(file);
    int end;
    int i = findKey(lines, section, key, &end);
    if (i < 0)
        return defaultValue;
    return lines[i].mid(lines[i].indexOf('=') + 1).trimmed();
}

int ProfileInt(const QString& file, const QString& section, const QString& key, int defaultValue) {
    bool ok = false;
    int v = ProfileString(file, section, key, QString()).toInt(&ok);
    return ok ? v : defaultValue;
}

int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value) {
    // A line break would let the value start a line, or a section, of its own.
    for (const QString* part : {&section, &key, &value})
        if (part->contains(u'\n') || part->contains(u'\r'))
            return -1;
    // A settings file made a link to the database is never written through, nor read.
    if (RefuseProgramFile(file))
        return -1;
    bool readable = true;
    QStringList lines = readLines(file, &readable);
    if (!readable)
        return -1;
    int end;
    int i = findKey(lines, section, key, &end);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        lines[i] = lines[i].left(lines[i].indexOf('=')) + QLatin1Char('=') + value;
    } else if (end >= 0) {
        lines.insert(end, line);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    }
    QString text;
    for (const QString& l : lines)
        text += l + QLatin1Char('\n');
    return WriteWholeFile(file, text.toUtf8(), nullptr) ? 1 : -1;
}

bool RestrictToOwner(const QString& file) {
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int RegistrySet(const QString& key, const QString& valueName, const QString& value) {
    // Owner-only before its first line: it comes to hold a password.
    const QString file = dataFile(QStringLiteral("registry.ini"));
    if (RefuseProgramFile(file) || !createOwnerOnly(file))
        return -1;
    return SetProfileString(file, key, valueName, value);
}

QString RegistryGet(const QString& key, const QString& valueName, const QString& defaultValue) {
    return ProfileString(dataFile(QStringLiteral("registry.ini")), key, valueName, defaultValue);
}

} // namespace rt
