/*
 * Hands a support mail to the desktop and turns the outcome into a return value or a message box.
 * SendSupportMail supplies address and subject, SendMapiMail makes the hand-off and sorts its
 * result, and ShowMapiError words a failure from a table of names indexed by result code.
 */
#include "calendar/util/supportmail.h"

#include "calendar/util/filehelpers.h"
#include "calendar/util/messages.h"
#include "runtime/ui/system.h"

#include <QWidget>
#include <array>

namespace {

// "Invalid mAPI message recipients": the address was not one the desktop can take.
constexpr unsigned kInvalidRecipients = 25;

// The position is the code, so the order must stay: 7 is the fallback and 25 is
// kInvalidRecipients. With fewer strings than 27 it would still compile, leaving null pointers at
// the end.
const std::array<const char*, 27> kMapiNames = {
    "mAPI operation completed successfully",
    "\rmAPI operation canceled by user.",
    "mAPI request failed",
    "mAPI login failed",
    "mAPI disk is full",
    "Insufficient memory for mAPI operations",
    "Access denied to mAPI operation",
    "Undefine mAPI error detected",
    "Too many mAPI sessions",
    "Too many mAPI files",
    "Too many mAPI recipients specified",
    "mAPI file attachment NOT found",
    "mAPI file attachment could not be opened",
    "mAPI file attachment could not be written",
    "mAPI recipient unknown",
    "Invalid mAPI recipient type detected",
    "No mAPI messages found",
    "Invalid mAPI message detected",
    "mAPI message too large",
    "Invalid maPI message session",
    "mAPI type NOT supported",
    "Ambiguous mAPI message recipient",
    "mAPI message is in use",
    "mAPI network failure detected",
    "Invalid mAPI message edit fields",
    "Invalid mAPI message recipients",
    "mAPI function NOT supported",
};

} // namespace

QString SupportMailAddress() {
    return QStringLiteral("support@vennaro.example");
}

QString SupportMailSubject() {
    return FormatText(QStringLiteral("Help: %s - %s"), {GetString(1002), GetString(1019)});
}

QString MapiErrorName(unsigned code) {
    // 26 is the last code with its own name; 27 gives entry 7, and so does a negative number,
    // which turns into a large unsigned one.
    return QString::fromLatin1(kMapiNames[code < kMapiNames.size() ? code : 7]);
}

int ShowMapiError(QWidget* parent, unsigned code) {
    // A cancel is shown without the error heading and the code.
    if (code == 1)
        return ShowMessageText(parent, GetString(1000),
                               QStringLiteral("\rmAPI operation canceled by user."));
    return ShowMessageText(parent, GetString(1000),
                           QStringLiteral("\rmAPI error detected.\r\r%s.\rError Code: %u"),
                           {MapiErrorName(code), code});
}

int SendMapiMail(QWidget* parent, const QString& address, const QString& subject) {
    switch (rt::openMailTo(address, subject)) {
    case 1:
        return 1;
    case 0:
        // No mail program takes the hand-off: the missing mail library's message.
        return ShowStringMessage(parent, 1000, 60101, {QStringLiteral("MAPI32.DLL"), 0});
    // Any result but 1 and 0 counts as a refused address.
    default:
        return ShowMapiError(parent, kInvalidRecipients);
    }
}

int SendSupportMail(QWidget* window) {
    // The wait cursor stays on through any message box too. A return added before the call that
    // ends it would leave it on.
    SetWaitCursor(true);
    const QString subject = SupportMailSubject();
    if (window)
        window->showMinimized();
    // No parent is passed, so a message does not hang on the window just minimised.
    const int result = SendMapiMail(nullptr, SupportMailAddress(), subject);
    SetWaitCursor(false);
    return result;
}
