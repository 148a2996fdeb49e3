#pragma once

#include <QRect>
#include <QWidget>

class QPainter;

// The title picture in a borderless window above all others: the program's About box.
// A left click or a key closes it; it is closed too when a sheet opens and when the
// month window goes.
class SplashBox : public QWidget {
public:
    SplashBox();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect client_;
};

// Measures the title picture; 1, or 0 after a message (start-up then stops).
int RegisterSplashClass();
// 1 when shown (an open one is brought to the front); 0 after a message.
int ShowSplash();
void CloseSplash();
// The open splash window, or nullptr.
SplashBox* SplashWindow();

// 1 and (0, 0, width, height) of a bitmap; 0 after message 60010.
int PicSize(int bitmap, QRect& rect);
// Draws a bitmap at its own size at the box's top-left corner; 1, or 0 after 60010.
int DrawPicture(QPainter& painter, int bitmap, const QRect& box);
