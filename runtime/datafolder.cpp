#include "runtime/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rt {

namespace {

QString folderPath() {
    QString folder = qEnvironmentVariable("LODVANE_HOME");
    if (folder.trimmed().isEmpty()) {
        QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        if (xdg.trimmed().isEmpty())
            xdg = QDir::homePath() + QStringLiteral("/.local/share");
        folder = xdg + QStringLiteral("/Lodvane");
    }
    return QDir(folder).absolutePath();
}

} // namespace

QString dataFolder() {
    const QString folder = folderPath();
    // A new one is the owner's alone from the start; an existing one keeps its mode until a
    // start goes on with it (keepDataFolderOwnerOnly).
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        restrictToOwner(folder);
    return folder;
}

void keepDataFolderOwnerOnly() {
    // It holds guests' details and password hashes.
    restrictToOwner(dataFolder());
}

bool restrictToOwner(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (info.isDir())
        mode |= QFileDevice::ExeOwner;
    // A file its owner made read-only (an archived year) stays so.
    else if (!(info.permissions() & QFileDevice::WriteOwner))
        mode = QFileDevice::ReadOwner;
    return QFile::setPermissions(path, mode);
}

bool createOwnerOnly(const QString& file) {
    if (!QFileInfo::exists(file)) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        f.close();
    }
    return restrictToOwner(file);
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
