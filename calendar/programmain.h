#pragma once

class QApplication;

// The calendar program from start to end: a second start shows the first and ends; the
// first loads its settings (a first run puts the defaults in), shows the month window,
// runs until it closes and saves the settings. Exit code 0.
int ProgramMain(QApplication& app);
