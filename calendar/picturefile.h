#pragma once

#include <QString>

class QImage;
class QPainter;
class QRect;
class QWidget;

// The picture printed above a month. Any picture Qt's image reader takes within its
// allocation limit is read; the file's own header is never trusted for sizes or offsets.

// 1 with the picture in `image`; 0 after the message: 60027 when the file cannot be
// opened, 60033 when it is not a readable picture (truncated, too large, not a picture).
int ReadPictureFile(QWidget* owner, const QString& path, QImage* image);
// Stretches the whole picture over the whole box, proportions not kept, dropping lines
// rather than blending them. 1 when drawn, 0 after ReadPictureFile's message.
int DrawBitmapFile(QWidget* owner, QPainter& p, const QString& path, const QRect& box);
