#include "runtime/databasefiles.h"

#include "runtime/datafolder.h"
#include "runtime/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace rt {

namespace {

QString& protectedFile() {
    static QString file;
    return file;
}

// The file's identity, by stat(): no descriptor of the database's files is opened and
// closed here, which would drop the connection's locks on them.
std::optional<std::pair<dev_t, ino_t>> identity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

// Where a write to `path` lands: its links followed, even to a file not there yet, in
// its folder's own spelling. A relative path is in the working folder, as the file calls
// take it, and ".." is left for the file system to follow after the links before it.
QString landing(const QString& path) {
    QString at = QDir::current().filePath(path);
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo link(at);
        if (!link.isSymLink() || link.symLinkTarget().isEmpty())
            break;
        at = link.symLinkTarget();
    }
    const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
    const QString folder = QFileInfo(at.left(std::max<qsizetype>(slash, 1))).canonicalFilePath();
    return folder.isEmpty() ? QFileInfo(at).absoluteFilePath()
                            : QDir(folder).filePath(at.mid(slash + 1));
}

QStringList databaseFiles() {
    QStringList files;
    if (!protectedFile().isEmpty())
        files << protectedFile();
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE"))
            files << db.databaseName();
    }
    return files;
}

} // namespace

QString sqliteDatabaseFile(const QString& database) {
    QString file = database.trimmed();
    if (file.isEmpty())
        file = QStringLiteral("Lodvane.db");
    return QFileInfo(file).isRelative() ? dataFile(file) : file;
}

void ProtectDatabaseFile(const QString& path) {
    protectedFile() = path;
}

bool IsOpenDatabaseFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const auto target = identity(path);
    const QString lands = landing(path);
    for (const QString& database : databaseFiles())
        for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
            const QString file = database + QLatin1String(journal);
            if (target && identity(file) == target)
                return true;
            if (lands.compare(landing(file), Qt::CaseInsensitive) == 0)
                return true;
        }
    return false;
}

bool RefuseOpenDatabaseFile(const QString& title, const QString& path) {
    if (!IsOpenDatabaseFile(path))
        return false;
    MessageBox(title,
               QStringLiteral("%1 holds the database Lodvane is working on and cannot be "
                              "written over. Nothing was written.\nChoose another file name.")
                   .arg(QFileInfo(path).fileName()),
               StopSign, OK, 1);
    return true;
}

} // namespace rt
