#pragma once

#include "display/hub_window.h"

// The set-up hub: the ten entries (and their letter keys) that open the control-table
// windows, with the check that the rate parameters exist before the room rate table
// and, at Exit, the question about rooms still without rates. Each window it opens
// disables it while open; its activate handler names it again and recolours it.
class w_setup : public HubWindow {
    Q_OBJECT
public:
    w_setup();

    void create() override;

    void pb_room_rates_clicked();
    void pb_user_clicked();
    void pb_purge_clicked();
    void cb_close_clicked() override;

    static const hub::Panel kEntries[10];
    // Controls pressed by letter keys, in the order the key handler tests them.
    using LetterKey = hub::Key;
    static const LetterKey kKeys[12];
    static const char* const kBanner;
};
