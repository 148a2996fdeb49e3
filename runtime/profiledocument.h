#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace rt {

// A profile (ini) file held in memory: read once, changed in memory, written once as a
// whole through a temporary file that replaces the old one, so that a reader never sees
// half a file. Section and key names match without regard to case; the first of repeated
// sections or keys counts. Comment lines (";") and blank lines are kept. A value with outer
// blanks or quotation marks is written between quotation marks, so that it reads back as
// it was; line breaks never reach the file.
class ProfileDocument {
public:
    enum class Status { Ok, Missing, TooLarge, Unreadable };

    // Reads `path`; a file larger than `maxBytes` is refused unread. The document is
    // empty after anything but Ok.
    Status load(const QString& path, qint64 maxBytes);
    void parse(const QByteArray& bytes);
    // Why the last load or save failed.
    QString errorString() const { return error_; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;
    // The leading decimal number of the value (optional sign); `defaultValue` when the
    // key is missing, 0 when it holds no digits.
    qint64 number(const QString& section, const QString& key, qint64 defaultValue) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Plain lines written before the first section (a file's heading).
    void addHeadingLine(const QString& line);
    QStringList sectionNames() const;

    QByteArray toBytes(const QByteArray& lineEnd = "\n") const;
    // Writes the whole document to `path` through a temporary file; false with
    // errorString() set when it cannot.
    bool save(const QString& path, const QByteArray& lineEnd = "\n");

    // The text form of a value on its line: quoted when it needs to be, line breaks and
    // other control characters turned into blanks.
    static QString encodeValue(const QString& value);
    static QString decodeValue(const QString& raw);

private:
    struct Line {
        QString text;     // the line as it stands (comments, blanks, unreadable lines)
        QString key;      // empty for a line that is not a key line
        QString rawValue; // the value as written on the line
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
        QHash<QString, int> keys; // lower-case key -> first line
        int lastKeyLine = -1;
    };
    const Line* find(const QString& section, const QString& key) const;
    Section& sectionFor(const QString& name);

    std::vector<Line> heading_;
    std::vector<Section> sections_;
    QHash<QString, int> index_; // lower-case section -> first section
    QString error_;
};

} // namespace rt
