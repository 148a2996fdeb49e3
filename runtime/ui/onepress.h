#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace rt {

// A double or triple click is one press of a button: the clicks after the first, told apart by
// the times the window system stamped on them, never press a button again, and never press a
// control that was not under the first click (the button that a first click's handler put in
// its place). A double click on any other control (a list's row) stays a double click, and
// every click on a stepping button is a press of it. A click that reaches a menu closed since
// (the rest of a double click on its item) chooses nothing.
// A refused click is refused as its window is given it, before the control under it is chosen
// and given the keyboard: it changes nothing at all.
class OnePress : public QObject {
public:
    // The one filter, installed once for the application.
    static void install();
    // Whether the press last seen went on from the click before it (a double or triple click).
    static bool continued();
    // `button` takes one step each press (a zoom, the next month): every click on it is a
    // press, however quick.
    static void setStepping(QWidget* button);
    static bool stepping(const QWidget* button);
    // Whether the press `e`, about to be given to `window` (a window of the program or a
    // control), is refused; it is refused again, and its release, as it arrives.
    static bool refuses(QObject* window, const QMouseEvent& e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool pressed(QObject* watched, const QMouseEvent& e);
    bool sameAsLast(const QMouseEvent& e) const;

    bool any_ = false;
    quint64 time_ = 0;
    QPoint at_;
    int button_ = 0;
    int type_ = 0;
    QPointer<QWidget> first_; // the control under the first click of this run of clicks
    bool continued_ = false;
    bool refused_ = false; // the last press is refused, and so is its release
};

} // namespace rt
