#pragma once

#include <QString>
#include <initializer_list>

// What the menus start outside the program or hand to other windows: the desktop's
// handler for the notes file, the manual and web addresses, the files of the data folder,
// and the support mail (the calendar: functions/run_calendar.h; the help:
// functions/help_program.h). Nothing is waited for. The frame's and the reservation
// window's menus share these.

// Opens the notes file of the data folder, made empty first when there is none yet.
void shell_open_notes();
// Shows an address in the web browser; an address that is not http or https is refused
// with a message.
void shell_open_web(const QString& address);
// Reads one line into each string from a file of the data folder, in order; a line not
// there (or no file) leaves its string as it was.
void shell_read_data_lines(const QString& file, std::initializer_list<QString*> lines);
// Reads the five web addresses of Urls.txt, one a line in this order.
void shell_read_web_addresses(QString& currency, QString& translate, QString& time, QString& news,
                              QString& search);
// Opens MANUAL.RTF of the data folder with the desktop's handler, else the help; with
// neither, the "USER MANUAL" message.
void shell_open_manual();
// Opens the e-mail window addressed to the support address (first line of Support.txt),
// which the operator cannot change; the subject is "Lodvane Support".
void shell_open_support_mail();
