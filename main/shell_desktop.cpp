#include "main/shell_desktop.h"

#include "runtime/datafolder.h"
#include "runtime/messagebox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

ShellLauncher& launcher() {
    static ShellLauncher l;
    return l;
}

bool launch(const QString& kind, const QString& target) {
    if (launcher())
        return launcher()(kind, target);
    if (kind == QLatin1String("program"))
        return QProcess::startDetached(target, {});
    if (kind == QLatin1String("file"))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
    return QDesktopServices::openUrl(QUrl(target));
}

QString helpFile() {
    return rt::programFolder() + QStringLiteral("/help/Lodvane-Help.html");
}

} // namespace

ShellLauncher shell_set_launcher(ShellLauncher l) {
    ShellLauncher old = std::move(launcher());
    launcher() = std::move(l);
    return old;
}

bool shell_open_file(const QString& path) {
    return launch(QStringLiteral("file"), path);
}

void shell_open_web(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        rt::MessageBox(QStringLiteral("WEB ADDRESS"),
                       QStringLiteral("Only http and https web addresses can be opened:\n") +
                           address,
                       rt::Exclamation);
        return;
    }
    launch(QStringLiteral("url"), url.toString());
}

void shell_run_help() {
    launch(QStringLiteral("file"), helpFile());
}

bool shell_help_exists() {
    return QFileInfo::exists(helpFile());
}

void shell_run_calendar() {
    launch(QStringLiteral("program"),
           QCoreApplication::applicationDirPath() + QStringLiteral("/lodvane-calendar"));
}
