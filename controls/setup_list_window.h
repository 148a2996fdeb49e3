#pragma once

#include "ancestor/w_main_window_ancestor.h"
#include "runtime/ui/units.h"

#include <array>
#include <initializer_list>
#include <span>

// What the single-table set-up lists share (credit cards, discounts, services): a window
// of fixed colours over the disabled set-up hub, a list whose database errors the window
// tells in its own words, and Add that starts add mode.
class SetupListWindow : public w_main_window_ancestor {
    Q_OBJECT
public:
    void create() override;
    int close() override;
    void cb_add_clicked() override;

    bool ib_add = false;

protected:
    SetupListWindow(const QString& title, const rt::UnitRect& geometry);

    // The window's own controls, made after the ancestor's.
    virtual std::span<const rt::ControlDef> ownControls() const = 0;
    // Puts the company banner, the list, the button frame and the Add, Delete, Save, Help
    // and Exit buttons (at `buttonX`, in that order) where the window has them.
    static void placeCommon(Layout& rows, const rt::UnitRect& company, const rt::UnitRect& list,
                            const rt::UnitRect& frame, const std::array<int, 5>& buttonX,
                            int buttonY);
    // The opening every list shares: scaled with its texts, centred, the hub disabled,
    // `name` recorded as the current window.
    void openOverHub(const QString& name, std::initializer_list<const char*> texts);
};
