#pragma once

#include "calendar/calendarsettings.h"

class QWidget;

// Remembered window places: pulled back onto the screen when loaded, kept inside it
// when restored, or centred while windows are not retained.
void ClampWindowPlace(WindowPlace& place, const QRect& screen);
// Centres the window on the screen, keeping its size.
int CenterWindow(QWidget* window);
// Moves a dialog to its place (at most `margin` pixels short of the screen's right and
// bottom edges), or centres it while CenterDialogs is set.
void RestoreDialogPlace(QWidget* dialog, const WindowPlace& place, int margin = 70);
// Puts the window's own area, without the window manager's frame, at `at` (as
// GetWindowPlace records it), before or after it shows.
void PutWindowArea(QWidget* window, const QPoint& at);
// Records the window's position and size; Show is left as it was.
int GetWindowPlace(QWidget* window, WindowPlace& place);
