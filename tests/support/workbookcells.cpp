/*
 * Reads the text cells of an .xlsx file, which is a zip of XML parts. The sheet does not hold the
 * texts itself but indexes into a shared list, so that list is read first and the cells are
 * resolved against it. The first part that cannot be unpacked or parsed ends the work with its
 * reason in `why`, which must not be null.
 */
#include "tests/support/workbookcells.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// `unzip -p` writes the bare contents of one part to standard output, so nothing is unpacked to
// disk. A name that is not in the archive gives a non-zero exit code and so ends here as an error.
std::optional<QByteArray> part(const QString& file, const QString& name, QString* why) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit ||
        unzip.exitCode() != 0) {
        *why =
            QStringLiteral("unzip could not read %1: %2")
                .arg(name, unzip.errorString() + QString::fromUtf8(unzip.readAllStandardError()));
        return std::nullopt;
    }
    return unzip.readAllStandardOutput();
}

} // namespace

std::optional<QMap<QString, QString>> WorkbookTexts(const QString& file, QString* why) {
    const auto strings = part(file, QStringLiteral("xl/sharedStrings.xml"), why);
    const auto sheet =
        strings ? part(file, QStringLiteral("xl/worksheets/sheet1.xml"), why) : std::nullopt;
    if (!sheet)
        return std::nullopt;
    // The shared texts in order: each <si> holds its text in one or more <t>.
    QStringList shared;
    // Several <t> runs inside one <si> are joined, so a text with mixed formatting still takes up
    // one index.
    QXmlStreamReader xml(*strings);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            shared << QString();
        else if (xml.isStartElement() && xml.name() == u"t" && !shared.isEmpty())
            shared.last() += xml.readElementText();
    }
    if (xml.hasError()) {
        *why = QStringLiteral("xl/sharedStrings.xml: ") + xml.errorString();
        return std::nullopt;
    }
    QMap<QString, QString> cells;
    QXmlStreamReader cellsXml(*sheet);
    QString at;
    bool text = false;
    while (!cellsXml.atEnd()) {
        cellsXml.readNext();
        // Only cells marked t="s" hold an index into the shared texts; numbers and other kinds are
        // left out of the result. With <c r="A2" t="s"><v>3</v></c>, the fourth shared text goes
        // under "A2". An index outside the list gives an empty text.
        if (cellsXml.isStartElement() && cellsXml.name() == u"c") {
            at = cellsXml.attributes().value(QStringLiteral("r")).toString();
            text = cellsXml.attributes().value(QStringLiteral("t")) == u"s";
        } else if (cellsXml.isStartElement() && cellsXml.name() == u"v" && text) {
            const int index = cellsXml.readElementText().toInt();
            cells.insert(at, index >= 0 && index < shared.size() ? shared[index] : QString());
        }
    }
    if (cellsXml.hasError()) {
        *why = QStringLiteral("xl/worksheets/sheet1.xml: ") + cellsXml.errorString();
        return std::nullopt;
    }
    return cells;
}
