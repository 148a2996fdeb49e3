#pragma once

#include <QIcon>
#include <QPixmap>

class QFrame;
class QLabel;
class QWidget;

// The calendar's own pictures, drawn once and kept: bitmap 1000 the title picture
// (470 x 180), bitmap 1999 the picture at the left of the Options sheet's pages; icon
// 1000 the program, 2880 the desktop, 2585 the start-up folder. An unknown number gives
// a null picture.
QPixmap CalendarBitmap(int id);
QPixmap CalendarIconPixmap(int id);
QIcon CalendarIcon(int id);

// The parts every page of the Options sheet shares: picture 1999 in a sunken frame, and
// the etched line between groups.
QLabel* SheetPictureLabel(QWidget* parent);
QFrame* EtchedLine(QWidget* parent);
