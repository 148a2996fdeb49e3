/*
 * Builds and scales the button row of the list page and passes its clicks on to the reservation
 * window. That window is found through the global gw_reservations and not through the bar's
 * parent, so Add, Delete and Exit do nothing while the global is null. The controls are made in
 * create(), which must run before constructor() looks them up by name to scale them. Apart from
 * the buttons, uof_get_agent() leaves the result of an agent lookup in two public fields for its
 * caller to read.
 */
#include "reservations/uo_bartab_1.h"

#include "display/f_resize_controls.h"
#include "functions/help_program.h"
#include "functions/run_calendar.h"
#include "globals/globals.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/window.h"
#include "utilities/uo_picture_button.h"

RT_REGISTER_USEROBJECT(uo_bartab_1);

namespace {

using B = uo_picture_button;

constexpr rt::ControlDef kControls[] = {
    B::row("pb_close", "Exit", 1454, 36, B::width, 50),
    B::row("pb_help", "Help", 1115, 36, B::width, 40),
    B::row("pb_delete", "Delete", 777, 36, B::width, 30),
    B::row("pb_add", "Add", 439, 36, B::width, 20),
    B::row("pb_calendar", "Calendar", 37, 36, 389, 10),
    {.kind = rt::ControlKind::Rectangle,
     .name = "r_blue",
     .x = 9,
     .y = 8,
     .width = 1801,
     .height = 164,
     .backColor = rt::RGB(255, 255, 255),
     .enabled = false,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

// The reservation window sets this global in its open() and clears it in close() and in its
// destructor, so the result has to be tested at each click and not kept.
w_reservations* reservations() {
    return dynamic_cast<w_reservations*>(gw_reservations);
}

} // namespace

uo_bartab_1::uo_bartab_1(rt::Window* window, QWidget* parent) : rt::UserObject(window, parent) {}

void uo_bartab_1::create() {
    createControls(kControls);
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_calendar"), rt::Event::Clicked, [this] { pb_calendar_clicked(); });
    on(QStringLiteral("pb_add"), rt::Event::Clicked, [] {
        if (w_reservations* w = reservations())
            w->pb_add_clicked();
    });
    on(QStringLiteral("pb_delete"), rt::Event::Clicked, [] {
        if (w_reservations* w = reservations())
            w->pb_delete_clicked();
    });
}

void uo_bartab_1::constructor() {
    f_resize_user_object(this);
    for (const char* name : {"pb_calendar", "pb_add", "pb_delete", "pb_help", "pb_close"})
        f_resize_picture_button(control(QString::fromLatin1(name)));
    f_resize_rectangle(control(QStringLiteral("r_blue")));
}

void uo_bartab_1::pb_close_clicked() {
    if (w_reservations* w = reservations())
        rt::close(w);
}

void uo_bartab_1::pb_help_clicked() {
    f_run_help();
    // The focus goes back to the list, so that Up and Down move through its rows again after the
    // help button took it.
    if (w_reservations* w = reservations())
        w->dw_1().setFocus();
}

void uo_bartab_1::pb_calendar_clicked() {
    shell_run_calendar();
}

void uo_bartab_1::uof_get_agent() {
    // Both results are cleared first, so every early return below leaves "" and 0 and not the
    // agent of an earlier call.
    is_agent_name = QString();
    id_commission_rate = rt::Decimal(0);
    // This is the window's field, the input of the lookup; the bar's own field of the same name is
    // the output.
    const QString agent = gw_reservations ? gw_reservations->is_agent_name : QString();
    if (agent.isEmpty())
        return;
    QString name;
    rt::Value percentage;
    // The percentage is read into a general value because the column may be null. An agent found
    // with a null percentage keeps his name and the rate 0 set above.
    const long code =
        sqlca.selectInto(QStringLiteral("SELECT name, commission_percentage FROM agents_tb "
                                        "WHERE name = ?"),
                         {agent}, {&name, &percentage});
    // A read that failed or found nothing counts as no agent.
    if (code != 0 || name.isEmpty())
        return;
    is_agent_name = name;
    if (!percentage.isNull())
        id_commission_rate = percentage.toDecimal();
}
