#pragma once

#include <QString>

// Shows the frame's greeting panel: a greeting for the hour and the operating-system
// user's name. Only while the frame is open.
void f_welcome_user();

// "Good Night," (0-5), "Good Morning," (6-11), "Good Afternoon," (12-17), "Good Evening,".
QString f_welcome_greeting(int hour);
// The name for the second line: "and Welcome" when the name is empty, blank or exactly "User".
QString f_welcome_username(const QString& loginName);
// The greeting's text size: smaller for names longer than 25 characters.
int f_welcome_text_size(const QString& username);
