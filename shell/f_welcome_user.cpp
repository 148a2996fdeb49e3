/*
 * Builds a two-line greeting from the clock's hour and the login name and writes it into the
 * frame's st_welcome control. The choices of wording and text size depend only on their arguments;
 * f_welcome_user alone touches the screen.
 */
#include "shell/f_welcome_user.h"

#include "runtime/builtins.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"
#include "shell/w_main.h"

QString f_welcome_greeting(int hour) {
    // The tests run upwards, so each needs only its upper bound: hour 13 fails the first two and
    // passes <= 17, giving the afternoon greeting.
    if (hour <= 5)
        return QStringLiteral("Good Night,");
    if (hour <= 11)
        return QStringLiteral("Good Morning,");
    if (hour <= 17)
        return QStringLiteral("Good Afternoon,");
    return QStringLiteral("Good Evening,");
}

QString f_welcome_username(const QString& loginName) {
    // "User" is Windows' placeholder name; the test is exact, as the original's was.
    if (loginName.trimmed().isEmpty() || loginName == QLatin1String("User"))
        return QStringLiteral("and Welcome");
    return loginName;
}

int f_welcome_text_size(const QString& username) {
    // A name of exactly 25 characters still gets size 36; one of 26 gets size 26.
    return username.size() > 25 ? 26 : 36;
}

void f_welcome_user() {
    w_main* frame = rt::find<w_main>(QStringLiteral("w_main"));
    if (!frame)
        return;
    const QString ls_username = f_welcome_username(rt::userName());
    const QString ls_greeting = f_welcome_greeting(rt::now().hour());
    for (const char* name : {"pb_welcome", "st_welcome", "st_remove"})
        frame->control(QString::fromLatin1(name))->setVisible(true);
    QWidget* st_welcome = frame->control(QStringLiteral("st_welcome"));
    // The size is judged on the name after any substitution, not on the greeting line above it.
    rt::setTextSize(st_welcome, f_welcome_text_size(ls_username));
    rt::setText(st_welcome, ls_greeting + QLatin1Char('\n') + ls_username);
}
