#pragma once

#include "ancestor/w_mdi_window_ancestor.h"

#include <QTime>

// The frame: date, clock, greeting, colour bar, menu and the buttons to every working
// window. The reservation window closes it and opens it anew, so its open handler runs
// again each time.
class w_main : public w_mdi_window_ancestor {
    Q_OBJECT
public:
    w_main();

    void create() override;
    void open() override;
    void activate() override;
    void key(int key, int keyflags) override;
    void timer() override;

    virtual void ue_welcome();
    void wf_resize();

    // The clock's text: hour without a leading zero (0 after midnight, 12 at noon),
    // two-digit minutes and seconds, "AM" or "PM".
    static QString wf_clock_text(const QTime& now);
    // The frame's painted background colour.
    static constexpr long kFrameColor = 16754856;

protected:
    rt::Menu* createMenu(const QString& name) override;

public:
    // Hides the greeting panel (a click on it, or the menu's switch turned off).
    void wf_hide_welcome();
};
