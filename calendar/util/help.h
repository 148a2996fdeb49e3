#pragma once

#include <QString>

class QWidget;

// Help is one HTML page that comes with the program, opened by the desktop: the
// contents at its top, the index, the section on using help, and each dialog's topic
// at its anchor "topic-<number>". Without the page there is no help.

// The page's place among the program's files, whether or not it is there.
QString HelpPagePath();
// 901 contents, 902 the index (the search), 903 how to use help: the desktop's result
// (1 or 0), or 0 after a message (60021 when the page is missing).
int UserHelp(QWidget* window, int item);
// The dialog's topic; 1, or 0 after message 60104 when the page lacks it.
int ShowHelpTopic(QWidget* dialog, int topic);
// 1 when a file or folder of that name is found.
int FileExists(const QString& path);
// The anchor of a topic in the page.
QString HelpTopicAnchor(int topic);
