#pragma once

#include "runtime/ui/window.h"

// The set-up hub: the ten entries (and their letter keys) that open the control-table
// windows, with the check that the rate parameters exist before the room rate table
// and, at Exit, the question about rooms still without rates. Each window it opens
// disables it while open; its activate handler names it again and recolours it.
class w_setup : public rt::Window {
    Q_OBJECT
public:
    w_setup();

    void create() override;
    void open() override;
    int close() override;
    void activate() override;
    void key(int key, int keyflags) override;

    void wf_resize_controls();
    void pb_room_rates_clicked();
    void pb_user_clicked();
    void pb_purge_clicked();
    void cb_close_clicked();

    // An entry: its button, tile and caption, the window it opens (empty: its own
    // handler) and its letter key.
    struct Entry {
        const char* button;
        const char* tile;
        const char* caption;
        const char* window;
        char key;
    };
    static const Entry kEntries[10];
    // Controls pressed by letter keys, in the order the key handler tests them.
    struct LetterKey {
        char key;
        const char* control;
    };
    static const LetterKey kKeys[12];
    static const char* const kBanner;
};
