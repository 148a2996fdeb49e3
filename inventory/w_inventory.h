#pragma once

#include "runtime/ui/window.h"

// The inventory hub: the banner that explains the inventory and the buttons (and their
// letter keys) that open every inventory window and the purge. Each window it opens
// disables it while open; its activate handler names it again and recolours it.
class w_inventory : public rt::Window {
    Q_OBJECT
public:
    w_inventory();

    void create() override;
    void open() override;
    int close() override;
    void activate() override;
    void key(int key, int keyflags) override;

    void wf_resize_controls();

    // Button, the window it opens (empty: Help and Exit) and its letter key, in the
    // order the key handler tests the keys.
    struct HubButton {
        const char* button;
        const char* window;
        char key;
    };
    static const HubButton kButtons[10];
    static const char* const kBanner;
};
