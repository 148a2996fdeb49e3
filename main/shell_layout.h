#pragma once

class QWidget;

// Puts a window of the shell in the middle of the screen.
void shell_center(QWidget* w);
