#pragma once

#include <initializer_list>

class ControlArray;
namespace rt {
class ControlHost;
}

// Enables or disables the inventory hub, when it is open: each inventory window keeps
// it disabled while it is open itself.
void f_enable_inventory_hub(bool enabled);

// Fills a control resize array from element 1 with the host's controls, in order.
void f_fill_resize_array(ControlArray& array, const rt::ControlHost& host,
                         std::initializer_list<const char*> names);
