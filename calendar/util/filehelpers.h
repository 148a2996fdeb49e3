#pragma once

#include "calendar/calendarsettings.h"

#include <QString>

class QWidget;

// File dialogs with the calendar's filter texts ("Description|pattern|...|", the last
// character the separator), path parts, the backup copy, the creation text and the date
// order of fixed holidays.

// 1 and the chosen path in `path`; 0 on Cancel (path unchanged). The save dialog shows at
// gCalendar.PutFile, the open dialog at GetFile, and each notes there where it stood as it
// closes.
int AskSaveFileName(QWidget* owner, QString& path, int filterId, int titleId, int extensionId);
int AskOpenFileName(QWidget* owner, QString& path, int filterId, int titleId);
// The runtime's filter form ("Description (*.x),*.x,...") of a calendar filter text.
QString DialogFilter(const QString& filterText);

// On: the hour-glass, keeping the pointer it replaces (1; 0 when one is kept already).
// Off: the kept pointer back (1; 0 when none is kept).
int SetWaitCursor(bool on);

QString GetFolderPart(const QString& path);   // up to and with the last "/"
QString GetFileNamePart(const QString& path); // behind the last "/"
int FileIsWritable(const QString& path);
// Copies a file about to be overwritten to "Backup of <name>" beside it: 1 when there
// is no file or the copy was made, 0 when it is read-only or the copy failed.
int BackupFile(const QString& path);

// The long date, two blanks and the time without seconds, in the default locale.
QString FormatDateTimeText();

// "dd-Mmm-yyyy" ("0000" for every year) and its order.
QString FixedHolidaySortText(const FixedHoliday& h);
int CompareDateTexts(const QString& a, const QString& b);
int CompareFixedHolidayDates(const FixedHoliday& a, const FixedHoliday& b);

// The hexadecimal value form: "0x" and eight upper-case digits; reading takes an optional
// "0x" and the hexadecimal digits up to the first other character.
QString HexText(quint32 value);
quint32 ReadHexText(const QString& text);
