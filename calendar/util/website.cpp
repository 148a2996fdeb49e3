/*
 * Opens a web address, by default the maker's, in the user's browser and shows an error box when
 * the desktop does not take it.
 */
#include "calendar/util/website.h"

#include "calendar/util/messages.h"
#include "runtime/ui/system.h"

QString MakerWebSite() {
    return QStringLiteral("www.vennaro.example");
}

int OpenWebSite(QWidget* window) {
    return LaunchBrowser(window, MakerWebSite());
}

int LaunchBrowser(QWidget*, const QString& address) {
    const QString url =
        address.contains(QStringLiteral("://")) ? address : QStringLiteral("https://") + address;
    if (rt::openUrl(url) == 1)
        return 1;
    // The desktop gives no code of its own.
    return ShowErrorText(QStringLiteral("URL: %s\r\rCannot launch the Microsoft Internet "
                                        "Explorer or\rNetscape Navigator web browser "
                                        "applications.\r\rError Code: %u"),
                         {url, 0});
}
