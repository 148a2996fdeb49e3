#include "inventory/inventory_window_helpers.h"

#include "main/globals.h"
#include "runtime/ui/controlhost.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"

void f_enable_inventory_hub(bool enabled) {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_inventory")))
        hub->setEnabled(enabled);
}

void f_fill_resize_array(ControlArray& array, const rt::ControlHost& host,
                         std::initializer_list<const char*> names) {
    int i = 1;
    for (const char* name : names)
        array[i++] = host.control(QString::fromLatin1(name));
}
