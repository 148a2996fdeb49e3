/*
 * Centres a window, frame included, in its screen's available area; without any screen it is not
 * moved.
 */
#include "main/shell_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void shell_center(QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = w->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    w->move(frame.topLeft());
}
