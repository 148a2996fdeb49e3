/*
 * Supplies the parts of a welcome: a greeting by hour, the name to show, its text size and the
 * system user's name.
 */
#include "main/f_welcome_user.h"

#include <pwd.h>
#include <unistd.h>

// Each limit is inclusive: 5 is night, 6 morning, 12 afternoon, 18 evening.
QString f_welcome_greeting(int hour) {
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

// A length of 25 still gives 36; 26 gives 26.
int f_welcome_text_size(const QString& username) {
    return username.size() > 25 ? 26 : 36;
}

QString f_os_user_name() {
    // Without a passwd entry, USER is used.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}
