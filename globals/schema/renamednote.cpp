#include "globals/schema/renamednote.h"

#include "globals/schema/duplicatenames.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace schema {

namespace {

std::function<void(const char*)>& hook() {
    static std::function<void(const char*)> h;
    return h;
}

void moment(const char* name) {
    if (hook())
        hook()(name);
}

QString listFile() {
    return rt::dataFile(QStringLiteral("Names renamed.txt"));
}

// The lines aside: the database they were given in on the first line, then the block as
// the list keeps it.
QString asideFile() {
    return rt::dataFile(QStringLiteral("Names renamed.pending"));
}

QString databaseOf(rt::Transaction& t) {
    return QDir::toNativeSeparators(rt::databaseNameOf(t.database()));
}

// Puts `block` at the end of the list, whole, unless a start ended after putting it there
// has done so, then takes it from aside. The list's path, or "" when it could not be kept
// (the lines stay aside for the next start).
QString keepInList(const QByteArray& block) {
    const QString list = listFile();
    // Never written onto the database through a link: refused when the lines were noted.
    if (rt::IsOpenDatabaseFile(list))
        return {};
    QByteArray held;
    if (QFile f(list); f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return {};
        held = f.readAll();
    }
    if (!held.contains(block) && !rt::WriteWholeFile(list, held + block, nullptr))
        return {};
    moment("kept");
    QFile::remove(asideFile());
    return list;
}

void tell(const QStringList& renamed, const QString& path) {
    // A long list is told by its first lines; the file holds all.
    constexpr int kShown = 12;
    QStringList shown = renamed.mid(0, kShown);
    if (renamed.size() > kShown)
        shown << QStringLiteral("and %1 more").arg(renamed.size() - kShown);
    QString text =
        QStringLiteral("Names that differ only in capitals (such as \"Été\" and \"été\") are "
                       "now one name, as they are on a shared database. These were stored more "
                       "than once: each later one now has a name of its own, and the prices, "
                       "reservations, charges and payments that named it follow it. Keep, rename "
                       "or delete them in their windows:\n\n    ") +
        shown.join(QStringLiteral("\n    "));
    if (!path.isEmpty())
        text += QStringLiteral("\n\nThis list is kept in %1.").arg(QDir::toNativeSeparators(path));
    rt::MessageBox(QStringLiteral("NAMES STORED TWICE"), text, rt::Exclamation);
}

} // namespace

void RenamedNote::write(rt::Transaction& t, const QStringList& renamed) {
    lines_ = renamed;
    // Never written onto the database through a link.
    if (renamed.isEmpty() || rt::RefuseProgramFile(listFile()) ||
        rt::RefuseProgramFile(asideFile()))
        return;
    const QString database = databaseOf(t);
    block_ = (QStringLiteral("%1, %2:\n    ")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                       database) +
              renamed.join(QStringLiteral("\n    ")) + QStringLiteral("\n\n"))
                 .toUtf8();
    aside_ = rt::WriteWholeFile(asideFile(), database.toUtf8() + '\n' + block_, nullptr);
    if (aside_)
        moment("noted");
}

void RenamedNote::keep() {
    if (lines_.isEmpty())
        return;
    moment("committed");
    tell(lines_, aside_ ? keepInList(block_) : QString());
}

void RenamedNote::drop() {
    if (aside_)
        QFile::remove(asideFile());
}

bool finishRenamedNote(rt::Transaction& t) {
    const QString aside = asideFile();
    if (!QFileInfo::exists(aside) || rt::RefuseProgramFile(aside))
        return true;
    QFile f(aside);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray held = f.readAll();
    const qsizetype end = held.indexOf('\n');
    if (end < 0 || QString::fromUtf8(held.left(end)) != databaseOf(t))
        return true;
    bool twice = false;
    if (!holdsDuplicateNames(t, &twice))
        return false;
    if (twice) {
        QFile::remove(aside);
        return true;
    }
    const QByteArray block = held.mid(end + 1);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(block).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("    ")))
            lines << line.mid(4);
    tell(lines, keepInList(block));
    return true;
}

void setRenamedNoteHook(std::function<void(const char* moment)> h) {
    hook() = std::move(h);
}

} // namespace schema
