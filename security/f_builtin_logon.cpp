#include "security/f_builtin_logon.h"

#include "runtime/datafolder.h"
#include "runtime/profile.h"

namespace {

QString logonSetting(const char* key, const char* defaultValue) {
    const QString value =
        rt::ProfileString(rt::dataFile(QStringLiteral("Lodvane.ini")), QStringLiteral("Logon"),
                          QString::fromLatin1(key), QString())
            .trimmed();
    // An emptied setting must not turn a blank logon into the system manager's.
    return (value.isEmpty() ? QString::fromLatin1(defaultValue) : value).toLower();
}

} // namespace

QString f_builtin_logon_id() {
    return logonSetting("ManagerID", "VXK");
}

QString f_builtin_logon_password() {
    return logonSetting("ManagerPassword", "KFW");
}
