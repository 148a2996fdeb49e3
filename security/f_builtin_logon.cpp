#include "security/f_builtin_logon.h"

#include "runtime/datafolder.h"
#include "runtime/profile.h"

namespace {

QString logonSetting(const char* key, const char* defaultValue) {
    const QString file = rt::dataFile(QStringLiteral("Lodvane.ini"));
    const QString value =
        rt::ProfileString(file, QStringLiteral("Logon"), QString::fromLatin1(key), QString())
            .trimmed();
    // A settings file that holds the system manager's logon is for the owner's eyes only.
    if (!value.isEmpty())
        rt::RestrictToOwner(file);
    // An emptied setting must not turn a blank logon into the system manager's.
    return (value.isEmpty() ? QString::fromLatin1(defaultValue) : value).toLower();
}

bool hasSetting(const char* key) {
    return !rt::ProfileString(rt::dataFile(QStringLiteral("Lodvane.ini")), QStringLiteral("Logon"),
                              QString::fromLatin1(key), QString())
                .trimmed()
                .isEmpty();
}

} // namespace

QString f_builtin_logon_id() {
    return logonSetting("ManagerID", "VXK");
}

QString f_builtin_logon_password() {
    return logonSetting("ManagerPassword", "KFW");
}

bool f_builtin_logon_from_settings() {
    return hasSetting("ManagerID") || hasSetting("ManagerPassword");
}
