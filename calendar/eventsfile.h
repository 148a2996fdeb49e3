#pragma once

#include "calendar/calendarsettings.h"

#include <QByteArray>

class QWidget;

// The events file (.clx): the three lists, the four cities and the calendar names,
// carried from one installation to another.

// Upper bound of an events file: a full export is far smaller; larger files are refused
// unread.
constexpr qint64 kMaxEventsFileBytes = 1024 * 1024;

// 1 when written; 0 when cancelled or not written (after a box).
int ExportEvents(QWidget* window, CalendarSettings& s);
// 1 when imported; 0 when declined, cancelled or refused (after a box; nothing changed).
int ImportEvents(QWidget* window, CalendarSettings& s);

// The file's bytes for the lists, cities and names of `s`, ending with "; end of <path>".
QByteArray EventsFileBytes(const CalendarSettings& s, const QString& path);
// Reads an events file's bytes into the lists, cities and names of `s`. Everything is
// checked first: on a breach `s` is unchanged and `problem` names the section and key.
enum class EventsRead { Ok, BadSignature, OutOfRange };
EventsRead ReadEventsFile(const QByteArray& bytes, CalendarSettings& s, QString* problem);
