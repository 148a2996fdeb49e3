/*
 * Wraps the desktop and operating-system services the program uses: starting programs, opening
 * files and addresses, the user's name, the screen and the pointer. Whatever is opened passes its
 * own function's checks first and then goes through openWithDesktop. That function and run use a
 * replacement when one is set, else Qt. The replacements, the current pointer and the attended
 * flag last for the whole process.
 */
#include "runtime/ui/system.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>

namespace rt {

namespace {
ProgramLauncher& launcher() {
    static ProgramLauncher l;
    return l;
}
DesktopOpener& opener() {
    static DesktopOpener o;
    return o;
}
Pointer current = Pointer::Arrow;
PointerObserver pointerObserver;

bool openWithDesktop(const QUrl& url) {
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}
} // namespace

ProgramLauncher setProgramLauncher(ProgramLauncher l) {
    ProgramLauncher old = std::move(launcher());
    launcher() = std::move(l);
    return old;
}

DesktopOpener setDesktopOpener(DesktopOpener o) {
    DesktopOpener old = std::move(opener());
    opener() = std::move(o);
    return old;
}

int run(const QString& program, const QStringList& arguments) {
    if (program.trimmed().isEmpty())
        return -1;
    const bool started =
        launcher() ? launcher()(program, arguments) : QProcess::startDetached(program, arguments);
    return started ? 1 : -1;
}

int openDocument(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    // A file address has no working folder to be relative to, so the path is made absolute first.
    return openWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())) ? 1 : -1;
}

int openDocument(const QString& path, const QString& fragment) {
    if (fragment.isEmpty())
        return openDocument(path);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // DecodedMode takes the fragment literally: a "%20" in it stays those three characters and
    // does not become a space.
    url.setFragment(fragment, QUrl::DecodedMode);
    return openWithDesktop(url) ? 1 : -1;
}

int openUrl(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // The host is required too, so "http:page" is refused although its scheme is allowed.
    if (!u.isValid() || u.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return -1;
    return openWithDesktop(u) ? 1 : -1;
}

int openMailTo(const QString& address, const QString& subject) {
    // One address: local part, "@", a domain; nothing that would start a second
    // recipient, a header or a query of its own.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9.!#$%'*+/=^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    if (!plain.match(address).hasMatch())
        return -1;
    // Encoding keeps the subject one field: an "&" in it becomes %26 and cannot begin another. The
    // "@" is left as it is to part the name from the domain.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@") +
                               "?subject=" + QUrl::toPercentEncoding(subject);
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!url.isValid())
        return -1;
    return openWithDesktop(url) ? 1 : 0;
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString userName() {
    // The effective user id decides the name; USER stands in only when the password database gives
    // none.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen the result is QSize(), which is -1 by -1, not 0 by 0.
    return s ? s->size() : QSize();
}

QPoint cursorPosition() {
    return QCursor::pos();
}

void setCursorPosition(const QPoint& p) {
    QCursor::setPos(p);
}

Pointer setPointer(Pointer p) {
    const Pointer old = current;
    // Qt stacks override cursors, so only a real change may push or pop. With two nested HourGlass
    // objects the inner one changes nothing, and the outer one's end pops the single cursor
    // pushed.
    if (p == old)
        return old;
    if (p == Pointer::HourGlass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    current = p;
    if (pointerObserver)
        pointerObserver(p);
    return old;
}

PointerObserver setPointerObserver(PointerObserver observer) {
    // After the swap the parameter holds the previous observer, which is returned.
    std::swap(observer, pointerObserver);
    return observer;
}

namespace {
bool& drivenOffscreen() {
    static bool on = false;
    return on;
}
} // namespace

bool attended() {
    return drivenOffscreen() || QGuiApplication::platformName() != QLatin1String("offscreen");
}

void setAttended(bool on) {
    drivenOffscreen() = on;
}

} // namespace rt
