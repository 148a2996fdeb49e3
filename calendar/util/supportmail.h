#pragma once

#include <QString>

class QWidget;

// The maker's support address.
QString SupportMailAddress();
// "Help: Kalvenor - Version 4.1".
QString SupportMailSubject();
// Prepares a mail to the maker in the user's own mail program, the window (if any)
// minimised meanwhile; 1 when the mail program took it, else 0 after a message.
int SendSupportMail(QWidget* window);
// Hands the mail to the desktop: 1 when a mail program took it; 0 after a message
// (60101 when none did).
int SendMapiMail(QWidget* parent, const QString& address, const QString& subject);
// The name of a mail result code; 27 and above share the name of 7.
QString MapiErrorName(unsigned code);
// The mail result's box; gives 0.
int ShowMapiError(QWidget* parent, unsigned code);
