#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace rt {

// What a workbook of one worksheet must hold once made.
struct WorkbookContents {
    qint64 cells = 0;   // cells written to the worksheet
    qint64 strings = 0; // distinct texts among them
};

// A part of a workbook that is not whole.
struct BrokenPart {
    QString name;      // "xl/worksheets/sheet1.xml"; empty for the archive itself
    qint64 length = 0; // the bytes it holds
};

// A workbook read back before it takes a file's place: the spreadsheet library writes each
// part to a working file without checking the writes, and zips what it finds there, so a
// part that a full disk or the largest file allowed cut short is zipped as it is. The first
// part that does not unpack to its recorded length and checksum, is not well-formed XML to
// its end, or lacks cells or texts written; nothing when every part is whole.
std::optional<BrokenPart> FirstBrokenPart(const QByteArray& zip, const WorkbookContents& contents);

} // namespace rt
