#pragma once

#include <QString>

// The help the Help buttons start (the original's help program): shown by the desktop's
// handler, not waited for; when it cannot be shown, a box says why and where its file is.
QString f_help_file();
void f_run_help();
