#pragma once

#include <QStringList>

namespace rt {

// Every window class registered by name (RT_REGISTER_WINDOW), sorted.
QStringList registeredWindows();

} // namespace rt
