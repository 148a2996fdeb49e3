/*
 * Opens the help page at a named place, for a help command or for a dialog's topic. UserHelp maps
 * the command to an anchor and checks that the page exists; ShowHelpTopic also reads the page to
 * see that the anchor is in it. Both take the path from gCalendar.helpFile, which must be set
 * beforehand.
 */
#include "calendar/util/help.h"

#include "calendar/calendarprogram.h"
#include "calendar/commands.h"
#include "calendar/util/messages.h"
#include "runtime/datafolder.h"
#include "runtime/ui/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A help page larger than this is not a page of ours.
constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;

// For the message alone: with no path set, it still names the place where the page is expected.
QString pageOrExpected() {
    return gCalendar.helpFile.isEmpty() ? HelpPagePath() : gCalendar.helpFile;
}

int openAt(const QString& anchor) {
    return rt::openDocument(gCalendar.helpFile, anchor) == 1 ? 1 : 0;
}

} // namespace

QString HelpPagePath() {
    return QDir(rt::programFolder()).filePath(QStringLiteral("help/lodvane-calendar.html"));
}

QString HelpTopicAnchor(int topic) {
    return QStringLiteral("topic-%1").arg(topic);
}

int FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path) ? 1 : 0;
}

int UserHelp(QWidget*, int item) {
    const char* anchor = nullptr;
    switch (item) {
    case CmdHelpContents:
        anchor = "contents";
        break;
    case CmdHelpSearch:
        anchor = "index";
        break;
    case CmdHowToUseHelp:
        anchor = "how-to-use-help";
        break;
    default:
        return ShowErrorText(
            QStringLiteral("UserHelp(item): Invalid help item specified (item:%d)"), {item});
    }
    // How to use help is a section of the same page, so it needs the page too.
    if (!FileExists(gCalendar.helpFile))
        return ShowErrorById(60021, {pageOrExpected()});
    return openAt(QString::fromLatin1(anchor));
}

int ShowHelpTopic(QWidget* dialog, int topic) {
    // Tells the causes apart in message 60104: 2 for no path or a page that does not open, 27 for
    // one that is too large, 0 for a page read without finding the topic.
    int code = 0;
    QFile page(gCalendar.helpFile);
    if (gCalendar.helpFile.isEmpty() || !page.open(QIODevice::ReadOnly)) {
        code = 2;
    } else if (page.size() > kMaxPageBytes) {
        code = 27;
    } else {
        const QString html = QString::fromUtf8(page.readAll());
        // The closing quote keeps topic-12 from matching id="topic-123". Either quote mark and
        // blanks around the equals sign are accepted.
        const QRegularExpression id(QStringLiteral("\\bid\\s*=\\s*[\"']%1[\"']")
                                        .arg(QRegularExpression::escape(HelpTopicAnchor(topic))));
        if (html.contains(id))
            return openAt(HelpTopicAnchor(topic)) ? 1 : 0;
    }
    return ShowStringMessage(dialog, 1000, 60104, {topic, code});
}
