#include "runtime/databasefiles.h"

#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/profile.h"
#include "runtime/sqldialect.h"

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

QString folderOf(const QString& file) {
    return file.left(std::max<qsizetype>(file.lastIndexOf(QLatin1Char('/')), 1));
}
QString nameOf(const QString& file) {
    return file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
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
    const QString folder = QFileInfo(folderOf(at)).canonicalFilePath();
    return folder.isEmpty() ? QFileInfo(at).absoluteFilePath() : QDir(folder).filePath(nameOf(at));
}

// Whether the folder of `file`, an existing file, finds it under its name in other letters:
// a file system that ignores case (most tell it).
bool ignoresCase(const QString& file) {
    const QString name = nameOf(file);
    QString other = name.toUpper();
    if (other == name)
        other = name.toLower();
    if (other == name)
        return false;
    const auto self = fileIdentity(file);
    return self && fileIdentity(QDir(folderOf(file)).filePath(other)) == self;
}

QStringList databaseFiles() {
    QStringList files;
    if (!protectedFile().isEmpty())
        files << protectedFile();
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE"))
            files << databaseNameOf(db);
    }
    // Through a link, the journal files are beside the file it leads to.
    for (qsizetype i = files.size() - 1; i >= 0; --i)
        if (const QString real = sqliteRealFile(files[i]); real != files[i])
            files << real;
    return files;
}

} // namespace

// By stat(): no descriptor of the database's files is opened and closed here, which would drop
// the connection's locks on them.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

QString sqliteRealFile(const QString& file) {
    const QString real = QFileInfo(file).canonicalFilePath();
    return real.isEmpty() ? file : real;
}

QString sqliteDatabaseFile(const QString& database) {
    QString file = database.trimmed();
    if (file.isEmpty())
        file = QStringLiteral("Lodvane.db");
    return QFileInfo(file).isRelative() ? dataFile(file) : file;
}

void ProtectDatabaseFile(const QString& path) {
    protectedFile() = path;
}

void ProtectConfiguredDatabase() {
    const QString ini = dataFile(QStringLiteral("Lodvane.ini"));
    const QString section = QStringLiteral("Database");
    // A server's database is no file here.
    if (SqlDialect::forDbms(ProfileString(ini, section, QStringLiteral("DBMS"), QString()))
            ->qtDriver() != QLatin1String("QSQLITE")) {
        ProtectDatabaseFile(QString());
        return;
    }
    ProtectDatabaseFile(
        sqliteDatabaseFile(ProfileString(ini, section, QStringLiteral("DataBase"), QString())));
}

bool IsOpenDatabaseFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const auto target = fileIdentity(path);
    const QString lands = landing(path);
    const auto landsIn = fileIdentity(folderOf(lands));
    for (const QString& database : databaseFiles()) {
        // Other letters name the same file only where the file system ignores case.
        const bool caseBlind = ignoresCase(landing(database));
        for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
            const QString file = database + QLatin1String(journal);
            if (target && fileIdentity(file) == target)
                return true;
            const QString at = landing(file);
            if (lands == at)
                return true;
            if (caseBlind && landsIn && fileIdentity(folderOf(at)) == landsIn &&
                nameOf(lands).compare(nameOf(at), Qt::CaseInsensitive) == 0)
                return true;
        }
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

QString programFileRefusal(const QString& path) {
    return QStringLiteral("%1 is a link to the database Lodvane is working on and cannot be "
                          "written over. Nothing was written.\nRemove the link, or put a plain "
                          "file in its place, and start Lodvane again.")
        .arg(QFileInfo(path).fileName());
}

bool RefuseProgramFile(const QString& path) {
    if (!IsOpenDatabaseFile(path))
        return false;
    MessageBox(QStringLiteral("Settings"), programFileRefusal(path), StopSign, OK, 1);
    return true;
}

} // namespace rt
