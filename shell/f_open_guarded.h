#pragma once

#include <QString>

// Opens a guarded window by its class name once the access check allows it; a class
// not built opens nothing.
void f_open_guarded(const QString& className);
