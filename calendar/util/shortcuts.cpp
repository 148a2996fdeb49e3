#include "calendar/util/shortcuts.h"

#include "calendar/calendarprogram.h"
#include "calendar/util/messages.h"
#include "calendar/util/pictures.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <unistd.h>

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the fallback
// below the home folder; empty without either.
QString baseFolder(const char* variable, const char* fallback) {
    const QString chosen = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(chosen))
        return QDir::cleanPath(chosen);
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(fallback));
}

// A string value of a desktop entry: the backslash and the line breaks escaped.
QString entryString(const QString& value) {
    QString out;
    for (const QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

// The program as one quoted argument of Exec: inside the quotes '"', '`', '$' and '\'
// take a backslash, a "%" is doubled so that it is no field code; then the whole value
// is escaped as a string.
QString execValue(const QString& program) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        else if (c == u'%')
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return entryString(quoted);
}

// The program's picture for menus to show, "<name>.png" in the data folder: it is drawn,
// not shipped.
QString iconFile(const QString& name) {
    return rt::dataFile(name + QStringLiteral(".png"));
}

// The picture written to `file`; empty when it cannot be.
// Written whole or not at all, as every file the program writes.
QString writeIcon(const QString& file) {
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) &&
                   CalendarIcon(1000).pixmap(48).save(&buffer, "PNG") &&
                   rt::WriteWholeFile(file, png, nullptr)
               ? file
               : QString();
}

} // namespace

int GetShellFolder(int kind, QString& folder) {
    QString base;
    switch (kind) {
    case StartMenuItem:
        base = baseFolder("XDG_DATA_HOME", ".local/share");
        if (!base.isEmpty())
            base += QStringLiteral("/applications/Vennaro");
        break;
    case DesktopIcon: {
        // The user's desktop folder (user-dirs.dirs, else ~/Desktop); without one there
        // is no desktop to put an icon on.
        if (!QDir::isAbsolutePath(qEnvironmentVariable("HOME")))
            return 0;
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (desktop.isEmpty() || !QFileInfo(desktop).isDir() ||
            QDir(desktop) == QDir(QDir::homePath()))
            return 0;
        base = QDir::cleanPath(desktop);
        break;
    }
    case StartupItem:
        base = baseFolder("XDG_CONFIG_HOME", ".config");
        if (!base.isEmpty())
            base += QStringLiteral("/autostart");
        break;
    default:
        return 0;
    }
    if (base.isEmpty())
        return 0;
    folder = base;
    return 1;
}

QString ShortcutPath(int kind) {
    QString folder;
    if (!GetShellFolder(kind, folder))
        return {};
    return folder + QLatin1Char('/') + GetString(1000) + QStringLiteral(".desktop");
}

int ShortcutExists(int kind) {
    const QString path = ShortcutPath(kind);
    return !path.isEmpty() && QFileInfo::exists(path) ? 1 : 0;
}

QByteArray DesktopEntryText(const QString& program, const QString& name, const QString& icon) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + entryString(name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + entryString(name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + execValue(program) + QLatin1Char('\n');
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + entryString(icon) + QLatin1Char('\n');
    return text.toUtf8();
}

int CreateShortcut(QWidget* owner, int kind) {
    QString folder;
    if (!GetShellFolder(kind, folder))
        return 0;
    const QString program = gCalendar.programPath;
    const QString name = GetString(1000);
    const char* step = nullptr;
    unsigned code = 0;
    if (!QDir::isAbsolutePath(program)) {
        step = "SetPath";
        code = EINVAL;
    } else if (name.isEmpty()) {
        step = "SetDescription";
        code = EINVAL;
    } else {
        // The data and config folders are made as the base-directory rules say, owner
        // only; a folder that cannot be made fails the save below.
        if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        const QString entry = folder + QLatin1Char('/') + name + QStringLiteral(".desktop");
        const QString icon = iconFile(name);
        if (rt::RefuseOpenDatabaseFile(QStringLiteral("Setup"), entry) ||
            rt::RefuseOpenDatabaseFile(QStringLiteral("Setup"), icon))
            return 0;
        const QByteArray text = DesktopEntryText(program, name, writeIcon(icon));
        errno = 0;
        if (!rt::WriteWholeFile(entry, text, nullptr)) {
            step = "Save";
            code = errno ? unsigned(errno) : unsigned(EIO);
        } else {
            // Desktops start only entries marked as programs from the desktop folder.
            QFile::setPermissions(entry, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther);
        }
    }
    if (!step)
        return 1;
    return ShowMessageText(owner, QStringLiteral("Setup"),
                           QStringLiteral("\rFile '%s'\r\rMethod (%s) error detected\rCode %u"),
                           {program, QString::fromLatin1(step), code});
}

int DeleteShortcut(QWidget* owner, int kind) {
    const QString path = ShortcutPath(kind);
    if (path.isEmpty())
        return 0;
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return 1;
    const unsigned code = unsigned(errno);
    return ShowMessageText(owner, QStringLiteral("Setup"),
                           QStringLiteral("\rFile '%s'\r\rCould not be deleted (error:%u)"),
                           {path, code});
}
