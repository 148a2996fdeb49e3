#pragma once

#include "runtime/ui/fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// Tests and benchmarks measure and print in the project's fonts only (fonts.conf beside
// this file), so that every machine gives the same widths and the same printed pages.
// Called before the Qt application is made: fontconfig reads the file once. The
// programs that start with it are built with the file's path.
#ifdef LODVANE_FONTCONFIG_FILE
inline void UseProjectFonts() {
    qputenv("FONTCONFIG_FILE", QByteArray(LODVANE_FONTCONFIG_FILE));
}
#endif

// Empty when the project's fonts are installed; else the one message that says which
// packages to install.
inline QString MissingProjectFonts() {
    const QStringList installed = QFontDatabase::families();
    const QStringList wanted = rt::FontMap::projectFamilies() << QStringLiteral("DejaVu Sans");
    QStringList missing;
    for (const QString& f : wanted)
        if (!installed.contains(f, Qt::CaseInsensitive))
            missing << f;
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The fonts %1 are not installed; texts are measured and printed in "
                          "them. Install the Debian packages %2 and fonts-dejavu-core "
                          "(./lodvane.sh test installs them).")
        .arg(missing.join(QStringLiteral(", ")), rt::FontMap::package());
}
