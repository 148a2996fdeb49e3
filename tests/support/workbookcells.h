#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The texts of a workbook's first worksheet by cell ("A2"), read back from the file as a
// spreadsheet program reads them (`unzip` unpacks the parts; their XML must be well-formed);
// nothing when a part cannot be read, with the reason in `why`.
std::optional<QMap<QString, QString>> WorkbookTexts(const QString& file, QString* why);
