/*
 * Shows a small response window with three buttons and hands the choice back to whoever opened it.
 * create() builds the controls from kControls and ties each button to its closing action; open()
 * then sizes the buttons and puts the focus on Cancel, which needs the controls to exist already.
 * Key presses go to the shared ChoiceDialog code.
 */
#include "payments/w_payment_refund.h"

#include "ancestor/choice_dialog.h"
#include "runtime/ui/units.h"

#include <QWidget>

namespace {

using rt::ControlKind;

using ChoiceDialog::button;

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_title",
     .x = 357,
     .y = 80,
     .width = 1234,
     .height = 116,
     .text = "Payment Or Refund",
     .font = {"Arial", 16, rt::Bold},
     .textColor = rt::RGB(255, 255, 255),
     .backColor = rt::RGB(0, 0, 196),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 96,
     .y = 288,
     .width = 1751,
     .height = 196,
     .backColor = rt::RGB(231, 238, 254),
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    button("cb_payment", "Add a &Payment", 128, 654, 20),
    button("cb_refund", "Enter a &Refund", 795, 695, 30),
    button("cb_cancel", "&Cancel", 1504, 306, 10),
};

} // namespace

w_payment_refund::w_payment_refund() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Payment or Refund"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {23, 24, 1970, 704});
    rt::setBackColor(this, rt::RGB(217, 217, 255));
}

void w_payment_refund::create() {
    rt::Window::create();
    createControls(kControls);
    // Sent to the back so the coloured panel does not cover the other controls.
    control(QStringLiteral("r_1"))->lower();
    on(QStringLiteral("cb_payment"), rt::Event::Clicked,
       [this] { rt::closeWithReturn(this, QStringLiteral("Payment")); });
    on(QStringLiteral("cb_refund"), rt::Event::Clicked,
       [this] { rt::closeWithReturn(this, QStringLiteral("Refund")); });
    // Closes without a return value, which is how the opener tells a cancel from "Payment" or
    // "Refund".
    on(QStringLiteral("cb_cancel"), rt::Event::Clicked, [this] { rt::close(this); });
}

void w_payment_refund::open() {
    ChoiceDialog::resize(*this, {"cb_payment", "cb_refund", "cb_cancel"});
    control(QStringLiteral("cb_cancel"))->setFocus();
}

// Names the same three buttons, in the same order, as open() does.
void w_payment_refund::key(int, int) {
    ChoiceDialog::key(*this, {"cb_payment", "cb_refund", "cb_cancel"});
}

RT_REGISTER_WINDOW(w_payment_refund);
