#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a printed PDF file as pdftotext lays it out; page 0: every page.
inline QString pdfText(const QString& file, int page = 0) {
    QStringList args{"-layout"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    QProcess p;
    p.start("pdftotext", args << file << "-");
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
