#include "runtime/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rt {

QString dataFolder() {
    QString folder = qEnvironmentVariable("LODVANE_HOME");
    if (folder.trimmed().isEmpty()) {
        QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        if (xdg.trimmed().isEmpty())
            xdg = QDir::homePath() + QStringLiteral("/.local/share");
        folder = xdg + QStringLiteral("/Lodvane");
    }
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

QString dataFile(const QString& name) {
    return dataFolder() + QLatin1Char('/') + name;
}

QString programFolder() {
    // Installed: <prefix>/bin/lodvane with files in <prefix>/share/lodvane; in the
    // build tree the files sit in resources/ of the source tree.
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString chosen = qEnvironmentVariable("LODVANE_PROGRAM_DIR");
    if (!chosen.trimmed().isEmpty())
        return QDir(chosen).absolutePath();
    for (const QString& candidate :
         {exeDir + QStringLiteral("/../share/lodvane"), exeDir + QStringLiteral("/resources"),
          QStringLiteral(LODVANE_SOURCE_DIR "/resources")}) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    return exeDir;
}

} // namespace rt
