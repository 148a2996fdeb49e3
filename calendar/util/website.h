#pragma once

#include <QString>

class QWidget;

// The maker's web site: a bare host name.
QString MakerWebSite();
// OpenWebSite: LaunchBrowser with the maker's site.
int OpenWebSite(QWidget* window);
// Shows the address in the user's browser, "https://" put before a bare host. 1, or 0
// after the error box naming the address.
int LaunchBrowser(QWidget* window, const QString& address);
