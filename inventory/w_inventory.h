#pragma once

#include "display/hub_window.h"

// The inventory hub: the banner that explains the inventory and the buttons (and their
// letter keys) that open every inventory window and the purge. Each window it opens
// disables it while open; its activate handler names it again and recolours it.
class w_inventory : public HubWindow {
    Q_OBJECT
public:
    w_inventory();

    void create() override;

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
