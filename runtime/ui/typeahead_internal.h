#pragma once

#include <QPointer>

class QObject;
class QWidget;
struct xcb_connection_t;

namespace rt {

class TypeAhead;

// What the keyboard's two halves share (typeahead.cpp: where keys go; typeahead_chain.cpp:
// the chains of dialogs and the progress box).
namespace typeahead {
// The one filter, once installed.
QPointer<TypeAhead>& filter();
// A window the clerk sees and can type into: no popup, tip or splash.
bool isShownWindow(const QWidget* w);
// The level of the event loop now running.
int loopLevel();
// The X server's connection; nullptr elsewhere.
xcb_connection_t* xcbConnection();
// The top-level widget that `receiver` is, is in, or is the window of; nullptr for a window
// of no widget.
QWidget* windowOf(QObject* receiver);
} // namespace typeahead

} // namespace rt
