#pragma once

#include "runtime/ui/window.h"

// The product's name, version and description, with a Close button.
class w_about : public rt::Window {
    Q_OBJECT
public:
    w_about();

    void create() override;
    void open() override;
};
