#pragma once

#include "runtime/ui/controldef.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// What the print dialogs share: the title "Print Utility", the banner and caption, the
// "&Set Up Printer" and "&Cancel" buttons in a framed column, and printing a DataWindow
// on the current printer (a PDF file in the data folder where the machine has none).
class PrintDialog : public rt::Window {
public:
    explicit PrintDialog(rt::WindowType type);

    // Prints the DataWindow; 1 on success, 0 when the operator left the print dialog. A
    // print that fails is cancelled and reported ("PRINT" / "Print Failed", or "Print
    // Cancelled" when the clerk stopped it), and the caller goes on as after a print.
    static int f_print_datawindow(rt::DataWindow* dw, bool cancelDialog);
    // What a print is called where the PDF file is asked for: the title of the window
    // showing the DataWindow, with the period it shows or the guest of the reservation.
    static QString documentName(rt::DataWindow* dw);

    // The rows of the shared controls.
    static constexpr rt::FontDef kButtonFont{"Arial", 12, rt::Bold};
    static constexpr rt::ControlDef banner(int x, int y) {
        return {.kind = rt::ControlKind::StaticText,
                .name = "st_1",
                .x = x,
                .y = y,
                .width = 1102,
                .height = 252,
                .text = "Lodvane",
                .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
                .textColor = rt::RGB(255, 255, 255),
                .backColor = rt::RGB(0, 0, 196),
                .border = rt::Border::Raised,
                .enabled = false,
                .align = rt::Align::Center};
    }
    static constexpr rt::ControlDef caption(int x, int y) {
        return {.kind = rt::ControlKind::StaticText,
                .name = "st_2",
                .x = x,
                .y = y,
                .width = 955,
                .height = 116,
                .text = "Print Utility",
                .font = {"Arial", 16, rt::Bold},
                .textColor = rt::RGB(255, 255, 255),
                .backColor = rt::RGB(0, 0, 255),
                .border = rt::Border::Raised,
                .enabled = false,
                .align = rt::Align::Center};
    }
    static constexpr rt::ControlDef button(const char* name, const char* text, int x, int y,
                                           int tabOrder) {
        return {.kind = rt::ControlKind::CommandButton,
                .name = name,
                .x = x,
                .y = y,
                .width = 585,
                .height = 128,
                .text = text,
                .font = kButtonFont,
                .tabOrder = tabOrder};
    }
    static constexpr rt::ControlDef setupButton(int x, int y) {
        return button("cb_setup", "&Set Up Printer", x, y, 20);
    }
    static constexpr rt::ControlDef cancelButton(int x, int y) {
        return button("cb_close", "&Cancel", x, y, 10);
    }
    static constexpr rt::ControlDef buttonFrame(int x, int y, int height) {
        return {.kind = rt::ControlKind::Rectangle,
                .name = "r_1",
                .x = x,
                .y = y,
                .width = 654,
                .height = height,
                .backColor = rt::RGB(255, 255, 255),
                .lineColor = rt::RGB(0, 0, 255),
                .lineThickness = 12};
    }

protected:
    // Binds cb_setup to the printer set-up dialog.
    void bindSetup();
    // Scales the dialog and the named controls by their kinds, then centres it.
    void scaleAndCentre(std::initializer_list<const char*> controls);

    // The dialog names itself the current window while open; closing gives the opener's
    // name back, so that a colour picked on the report afterwards is stored under it.
    void destroy() override;

private:
    QString opener_;
};
