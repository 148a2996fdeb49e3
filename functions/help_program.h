#pragma once

#include <QString>

// The help the Help buttons start (the original's help program): shown by the desktop's
// handler, not waited for, and a missing help is not reported.
QString f_help_file();
void f_run_help();
