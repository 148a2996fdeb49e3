#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

namespace rt {

// Starts a program with its own argument list, without a shell and without waiting
// for it. 1 when it started, -1 when not.
int run(const QString& program, const QStringList& arguments = {});
// Opens a file with the desktop's handler for its type. 1, or -1 when the file does
// not exist or no handler took it.
int openDocument(const QString& path);
// The same, at a place inside the document: a file address with `fragment` as its
// anchor (a help page opened at one topic). An empty fragment opens the file as above.
int openDocument(const QString& path, const QString& fragment);
// Shows a web address in the user's browser. Only http and https addresses are
// taken; any other gives -1 and opens nothing.
int openUrl(const QString& url);
// Hands a new mail to one fixed address, with its subject, to the user's own mail
// program ("mailto:", subject percent-encoded). 1 when a program took it, 0 when none
// did, -1 when the address is not one plain address (nothing is handed off).
int openMailTo(const QString& address, const QString& subject);

// Tests (and the program's own start-up) can replace how programs start and how the
// desktop opens things; each returns the previous one. nullptr restores the default.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& args)>;
ProgramLauncher setProgramLauncher(ProgramLauncher launcher);
using DesktopOpener = std::function<bool(const QUrl& url)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

bool fileExists(const QString& path);
// The operating-system login name of the user running the program.
QString userName();
// The primary screen's size in pixels.
QSize screenSize();
QPoint cursorPosition();
void setCursorPosition(const QPoint& p);

// The mouse pointer over the program's windows: the hourglass while work is done.
enum class Pointer { Arrow, HourGlass };
// Returns the pointer that was set before.
Pointer setPointer(Pointer p);
// The hourglass for the life of the object, then the pointer that was set before.
class HourGlass {
public:
    HourGlass() : before_(setPointer(Pointer::HourGlass)) {}
    ~HourGlass() { setPointer(before_); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    Pointer before_;
};
// Told of each change of the pointer, so that a test or a benchmark can see that work
// ran under the hourglass. Returns the observer it replaces.
using PointerObserver = std::function<void(Pointer)>;
PointerObserver setPointerObserver(PointerObserver observer);

// Whether someone answers the windows and dialogs the program shows: on a screen always;
// on the offscreen platform only while a test drives them by input (setAttended(true)).
// Unattended, a response window closes at once and the print dialog asks nothing.
bool attended();
void setAttended(bool on);

} // namespace rt
