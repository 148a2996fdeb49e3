#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

namespace rt {
class Window;
}

// A hub's panel: its picture button, the plate lying on it and the caption on the plate.
struct HubPanel {
    QString button;
    QString plate;
    QString caption;
};

// Lays the named frames behind everything and each panel's plate and caption on its
// button, so that a click on either reaches the button beneath. The caption keeps to
// one line and shows the letter after "&" underlined, without the "&".
void f_stack_hub_panels(rt::Window& hub, const std::vector<HubPanel>& panels,
                        std::initializer_list<const char*> frames);
// Scales each panel's button, plate and caption with the window.
void f_resize_hub_panels(rt::Window& hub, const std::vector<HubPanel>& panels);
