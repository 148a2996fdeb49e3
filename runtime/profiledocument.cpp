/*
 * Holds an ini file as lines grouped by section, answers lookups from two levels of hashes and
 * turns the lines back into bytes. Text enters through parse, directly or from load; value, number
 * and hasKey look it up through find, and setValue changes it. The hashes hold positions in the
 * vectors under lower-case names, so whatever adds or moves a section or key line has to keep them
 * in step. Changes stay in memory until save writes what toBytes builds.
 */
#include "runtime/profiledocument.h"

#include "runtime/databasefiles.h"
#include "runtime/wholefile.h"

#include <QFile>
#include <QFileInfo>

namespace rt {

QString ProfileDocument::encodeValue(const QString& value) {
    QString v = value;
    // Done before the quote test below, so that a line break at the end of a value becomes an
    // outer blank and is quoted.
    for (QChar& c : v)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            c = QLatin1Char(' ');
    // A value with its own outer quotation marks gets a further pair, since decodeValue takes one
    // pair off: "a" is written ""a"" and comes back as "a".
    const bool needsQuotes =
        !v.isEmpty() && (v.front().isSpace() || v.back().isSpace() ||
                         v.front() == QLatin1Char('"') || v.back() == QLatin1Char('"'));
    return needsQuotes ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

QString ProfileDocument::decodeValue(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.size() >= 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        return t.mid(1, t.size() - 2);
    return t;
}

ProfileDocument::Status ProfileDocument::load(const QString& path, qint64 maxBytes) {
    heading_.clear();
    sections_.clear();
    index_.clear();
    error_.clear();
    QFile f(path);
    if (!f.exists()) {
        error_ = QStringLiteral("The file does not exist.");
        return Status::Missing;
    }
    if (QFileInfo(path).size() > maxBytes) {
        error_ = QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes);
        return Status::TooLarge;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = f.errorString();
        return Status::Unreadable;
    }
    // One byte beyond the limit is asked for, so that a file that grew after the size check above
    // still shows up as too large.
    const QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        error_ = QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes);
        return Status::TooLarge;
    }
    parse(bytes);
    return Status::Ok;
}

void ProfileDocument::parse(const QByteArray& bytes) {
    heading_.clear();
    sections_.clear();
    index_.clear();
    const QString text = QString::fromUtf8(bytes);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        start = end + 1;

        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            Section s;
            s.name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
            const QString lower = s.name.toLower();
            // A repeated section is still stored, so that toBytes writes it back, but the index
            // keeps pointing at the first.
            if (!index_.contains(lower))
                index_.insert(lower, int(sections_.size()));
            sections_.push_back(std::move(s));
            continue;
        }
        Line l{line, {}, {}};
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Comments, lines starting with "=" and lines before the first section get no key: they
        // are kept as text and no lookup finds them.
        if (!t.startsWith(QLatin1Char(';')) && eq > 0 && !sections_.empty()) {
            l.key = line.left(eq).trimmed();
            l.rawValue = line.mid(eq + 1);
        }
        if (sections_.empty()) {
            heading_.push_back(std::move(l));
            continue;
        }
        Section& s = sections_.back();
        if (!l.key.isEmpty()) {
            const QString lower = l.key.toLower();
            if (!s.keys.contains(lower))
                s.keys.insert(lower, int(s.lines.size()));
            s.lastKeyLine = int(s.lines.size());
        }
        s.lines.push_back(std::move(l));
    }
}

// The pointer leads into the section's vector, so it is good only until the next setValue, parse
// or load.
const ProfileDocument::Line* ProfileDocument::find(const QString& section,
                                                   const QString& key) const {
    const auto si = index_.constFind(section.toLower());
    if (si == index_.constEnd())
        return nullptr;
    const Section& s = sections_[size_t(*si)];
    const auto ki = s.keys.constFind(key.toLower());
    return ki == s.keys.constEnd() ? nullptr : &s.lines[size_t(*ki)];
}

bool ProfileDocument::hasSection(const QString& section) const {
    return index_.contains(section.toLower());
}

bool ProfileDocument::hasKey(const QString& section, const QString& key) const {
    return find(section, key) != nullptr;
}

QString ProfileDocument::value(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    const Line* l = find(section, key);
    return l ? decodeValue(l->rawValue) : defaultValue;
}

qint64 ProfileDocument::number(const QString& section, const QString& key,
                               qint64 defaultValue) const {
    const Line* l = find(section, key);
    if (!l)
        return defaultValue;
    const QString v = decodeValue(l->rawValue);
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+')))
        negative = v[i++] == QLatin1Char('-');
    qint64 n = 0;
    // isDigit also accepts the digits of other scripts, which the subtraction below cannot
    // convert; the test against 128 leaves 0 to 9. "12 px" gives 12.
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        n = n * 10 + (v[i].unicode() - '0');
        // Stopping here keeps n far from overflow: 123456789012345 ends as 1234567890123, the
        // first step above 2^40, with the rest unread.
        if (n > (qint64(1) << 40)) // far outside every range a caller checks
            break;
    }
    return negative ? -n : n;
}

ProfileDocument::Section& ProfileDocument::sectionFor(const QString& name) {
    const auto it = index_.constFind(name.toLower());
    if (it != index_.constEnd())
        return sections_[size_t(*it)];
    index_.insert(name.toLower(), int(sections_.size()));
    sections_.push_back(Section{name, {}, {}, -1});
    return sections_.back();
}

void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value) {
    Section& s = sectionFor(section);
    const QString encoded = encodeValue(value);
    const auto ki = s.keys.constFind(key.toLower());
    if (ki != s.keys.constEnd()) {
        Line& l = s.lines[size_t(*ki)];
        l.rawValue = encoded;
        // What stands before the first "=" stays, spelling and blanks included: "Name = old" set
        // to new becomes "Name =new".
        l.text = l.text.left(l.text.indexOf(QLatin1Char('='))) + QLatin1Char('=') + encoded;
        return;
    }
    // Without key lines lastKeyLine is -1 and the new line goes to the top, at 0. Otherwise it
    // goes right below the last key line, ahead of trailing comments and blanks; only lines
    // without keys move down, so the positions in s.keys stay true.
    const int at = s.lastKeyLine + 1;
    s.lines.insert(s.lines.begin() + at, Line{key + QLatin1Char('=') + encoded, key, encoded});
    s.keys.insert(key.toLower(), at);
    s.lastKeyLine = at;
}

void ProfileDocument::addHeadingLine(const QString& line) {
    heading_.push_back(Line{line, {}, {}});
}

QStringList ProfileDocument::sectionNames() const {
    QStringList names;
    for (const Section& s : sections_)
        names << s.name;
    return names;
}

// Each line ends with lineEnd, the last included, whatever break it was read with, since parse
// strips both "\n" and "\r\n".
QByteArray ProfileDocument::toBytes(const QByteArray& lineEnd) const {
    QByteArray out;
    for (const Line& l : heading_)
        out += l.text.toUtf8() + lineEnd;
    for (const Section& s : sections_) {
        out += '[' + s.name.toUtf8() + ']' + lineEnd;
        for (const Line& l : s.lines)
            out += l.text.toUtf8() + lineEnd;
    }
    return out;
}

bool ProfileDocument::save(const QString& path, const QByteArray& lineEnd) {
    error_.clear();
    // Comes before the write, so that a database file in use is left as it is and the caller finds
    // the refusal in errorString.
    if (IsOpenDatabaseFile(path)) {
        error_ = programFileRefusal(path);
        return false;
    }
    return WriteWholeFile(path, toBytes(lineEnd), &error_);
}

} // namespace rt
