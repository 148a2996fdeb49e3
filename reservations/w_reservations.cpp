/*
 * Runs the main reservations window: a tab control with the list and the detail, and around it the
 * buttons, hints and button bars that suit the page shown. create() makes and wires the controls;
 * open() then makes the window known globally, closes the main window, brings the reservation
 * table up to date, reads the list and lays out page 1, and close() brings the main window back. A
 * change of page selects it, sizes it with wf_resize_tabpage() and ends with wf_set_controls(),
 * which works from the selected page. il_list_rownum holds the current list row, and the global
 * gb_skipevent is raised around steps that move or resize the list.
 */
#include "reservations/w_reservations.h"

#include <QMenuBar> // before the menu header, which holds one

#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/recalculation.h"
#include "functions/row_helpers.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "reservations/d_reservations_detail.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QAction>
#include <QTabWidget>
#include <algorithm>

RT_REGISTER_WINDOW(w_reservations);

namespace {

using rt::ControlDef;
using rt::ControlKind;

constexpr rt::FontDef kButtonFont{"Arial", 12, rt::Bold};
// The tab control's size while it shows the list.
constexpr QSize kListPage{2542, 1760};
constexpr long kLabelBlue = rt::RGB(0, 0, 196);
constexpr long kPaleYellow = rt::RGB(247, 254, 207);
constexpr long kLavender = rt::RGB(217, 217, 255);
constexpr long kBarGrey = rt::RGB(192, 192, 192);
// 80398521 is hexadecimal 04CAC8B9. Red is the lowest byte, B9 or 185, then green C8 or 200 and
// blue CA or 202; the top byte 04 is no part of the colour.
constexpr long kTabColor = rt::RGB(185, 200, 202); // stored 80398521: its low three bytes

constexpr ControlDef button(const char* name, const char* text, int x, int y, int width,
                            int tabOrder) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 132,
            .text = text,
            .font = kButtonFont,
            .tabOrder = tabOrder};
}

// Hints are disabled controls: they show text and take neither clicks nor focus.
constexpr ControlDef hint(const char* name, const char* text, int x, int y, int width, int height,
                          int points, long textColor, long backColor, bool visible = true) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = {"Arial", points, rt::Bold},
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .visible = visible,
            .align = rt::Align::Center};
}

// The check-in and check-out time boxes over the detail page.
constexpr ControlDef timeBox(const char* name, int y, int width) {
    // The boxes start hidden and without text. The border given here is replaced by a style sheet
    // in create().
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = 1774,
            .y = y,
            .width = width,
            .height = 72,
            .font = {"Arial", 10, rt::Bold},
            .textColor = rt::RGB(128, 0, 0),
            .backColor = rt::RGB(255, 255, 255),
            .border = rt::Border::Box,
            .enabled = false,
            .visible = false,
            .align = rt::Align::Center};
}

// The parent is named by text, so tab_1 has to stand before its pages in the table, and each page
// before the DataWindow it holds.
constexpr ControlDef page(const char* name, const char* text, const char* picture) {
    return {.kind = ControlKind::TabPage,
            .name = name,
            .x = 18,
            .y = 112,
            .width = 2505,
            .height = 1632,
            .text = text,
            .backColor = kTabColor,
            .parent = "tab_1",
            .picture = picture};
}

// The MDI client area of the frame is the window's own (its type); the rest in
// creation order, the tab control followed by its pages and their DataWindows.
const ControlDef kControls[] = {
    button("cb_guest_reports", "Guest Reports", 2693, 1648, 750, 60),
    button("cb_checkout", "Guest Check Out", 2693, 1504, 750, 50),
    hint("st_show_time", "", 2624, 1740, 887, 148, 9, rt::DefaultColor, kLavender),
    timeBox("st_departure_time", 404, 347),
    timeBox("st_arrival_time", 328, 343),
    button("cb_confirm", "Send Confirmation", 2693, 1216, 750, 30),
    button("cb_statement", "Guest Statement", 2693, 1360, 750, 40),
    button("cb_search", "&Search", 2921, 1000, 288, 20),
    {.kind = ControlKind::UserObject,
     .name = "uo_buttons_1",
     .x = 69,
     .y = 1852,
     .width = 1829,
     .height = 188,
     .backColor = kBarGrey,
     .tabOrder = 10,
     .className = "uo_bartab_1"},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2642,
     .y = 840,
     .width = 832,
     .height = 80,
     .tabOrder = 60,
     .className = "uo_color_select"},
    hint("st_message", "", 2624, 1892, 887, 148, 9, rt::DefaultColor, kPaleYellow),
    hint("st_new", "", 69, 1744, 2409, 100, 12, rt::DefaultColor, kPaleYellow),
    hint("st_doubleclick", "Double-Click a List Row for Detail Display", 2702, 616, 718, 160, 10,
         rt::DefaultColor, kPaleYellow),
    hint("st_sort", "Click on a List Column Header to Sort", 2702, 240, 718, 160, 10,
         rt::RGB(255, 255, 255), kLabelBlue),
    hint("st_list_display", "", 2702, 428, 718, 160, 10, rt::RGB(255, 255, 255), kLabelBlue),
    {.kind = ControlKind::Tab,
     .name = "tab_1",
     .x = 0,
     .y = 48,
     .width = 2542,
     .height = 1760,
     .font = {"Arial", 10, rt::Bold},
     .backColor = kTabColor},
    page("tabpage_1", "Reservation List", "Insert!"),
    page("tabpage_2", "Reservation Detail", "ArrangeTables!"),
    page("tabpage_3", "Guest Charges", "Custom017!"),
    page("tabpage_4", "Guest Payments", "DeclareVariable!"),
    {.kind = ControlKind::DataWindow,
     .name = "dw_1",
     .width = 2382,
     .height = 1632,
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .parent = "tabpage_1",
     .className = "d_reservations_list"},
    {.kind = ControlKind::DataWindow,
     .name = "dw_2",
     .width = 3456,
     .height = 1552,
     .border = rt::Border::Lowered,
     .tabOrder = 30,
     .parent = "tabpage_2",
     .className = "d_reservations_detail"},
    {.kind = ControlKind::Rectangle,
     .name = "r_search",
     .x = 2898,
     .y = 976,
     .width = 343,
     .height = 184,
     .backColor = rt::Transparent,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_confirm",
     .x = 2665,
     .y = 1188,
     .width = 814,
     .height = 620,
     .backColor = rt::Transparent,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_menu_separator",
     .x = 9,
     .y = 0,
     .width = 3607,
     .height = 36,
     .backColor = rt::Transparent,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 4},
    {.kind = ControlKind::UserObject,
     .name = "uo_buttons_2",
     .x = 69,
     .y = 1852,
     .width = 2409,
     .height = 188,
     .backColor = kBarGrey,
     .tabOrder = 70,
     .className = "uo_bartab_2"},
};

// These two lists only drive the scaling in create(); a text or button left out of them keeps its
// unscaled size.
const char* const kStaticTexts[] = {
    "st_show_time", "st_departure_time", "st_arrival_time", "st_message",
    "st_new",       "st_doubleclick",    "st_sort",         "st_list_display"};
const char* const kButtons[] = {"cb_guest_reports", "cb_checkout", "cb_confirm", "cb_statement",
                                "cb_search"};
// Shown together on the list page with rows, hidden everywhere else.
const char* const kListGroup[] = {"st_sort",   "st_list_display", "st_doubleclick",  "uo_1",
                                  "r_confirm", "cb_confirm",      "cb_statement",    "cb_checkout",
                                  "r_search",  "cb_search",       "cb_guest_reports"};

// wf_set_controls() picks the banner by position: 0 for a new reservation, 1 during check-out, 2
// otherwise. The order must stay as it is.
const QString kDetailBanner[] = {QStringLiteral("Detail Display - New Reservation"),
                                 QStringLiteral("Detail Display - Click SAVE to Check Out with "
                                                "full Auto-Payment"),
                                 QStringLiteral("Detail Display - Current Reservation")};

} // namespace

// Sets only the window's own title, place and colour. Its controls do not exist until create() has
// run, so nothing here may look one up.
w_reservations::w_reservations() : rt::Window(rt::WindowType::MdiHelp) {
    setWindowTitle(QStringLiteral("Main Reservations Window"));
    rt::setUnitGeometry(this, {9, 12, 3657, 2400});
    rt::setBackColor(this, rt::RGB(164, 164, 255));
}

w_reservations::~w_reservations() {
    // Compared first, so that destroying one window does not clear the pointer to another that has
    // taken its place.
    if (gw_reservations == this)
        gw_reservations = nullptr;
}

void w_reservations::create() {
    // Has to come first: everything below finds its control by name.
    createControls(kControls);
    // The time boxes: dark red text on white in a plain blue frame, which the frame
    // style alone would draw in the text's colour.
    for (const char* name : {"st_arrival_time", "st_departure_time"})
        control(QString::fromLatin1(name))
            ->setStyleSheet(QStringLiteral("QLabel { border: 1px solid rgb(0, 0, 255); "
                                           "color: rgb(128, 0, 0); background: white; }"));
    // The time boxes lie over the detail page, and the banner over the tab control's foot.
    for (const char* name : {"st_arrival_time", "st_departure_time", "st_new"})
        control(QString::fromLatin1(name))->raise();
    createCommands();
    // The list takes Up and Down to the window's key handler, which wraps round the list.
    takeKeys(QStringLiteral("dw_1"), {rt::KeyUpArrow, rt::KeyDownArrow});
    const char* tips[] = {"Reservations List Window", "Reservations Detail Window",
                          "Guest Charges Entry Window", "Guest Payments Entry Window"};
    // Tab indexes count from 0 while the page numbers used elsewhere in this class count from 1,
    // so tips[0] belongs to page 1.
    for (int i = 0; i < 4; ++i)
        tab_1()->setTabToolTip(i, QString::fromLatin1(tips[i]));
    for (const char* name : kStaticTexts)
        f_resize_static_text(control(QString::fromLatin1(name)));
    for (const char* name : kButtons)
        f_resize_command_button(control(QString::fromLatin1(name)));

    on(QStringLiteral("tab_1"), rt::Event::Clicked, [this] { tab_1_clicked(); });
    on(QStringLiteral("cb_checkout"), rt::Event::Clicked, [this] { cb_checkout_clicked(); });
    rt::DataWindow& list = dw_1();
    // The row and column passed in are dropped, as the handlers take no arguments.
    list.clicked = [this](long, const QString&) {
        dw_1_clicked();
    };
    list.doubleclicked = [this](long, const QString&) {
        dw_1_doubleclicked();
    };
    list.rbuttondown = [this](long, const QString&) {
        dw_1_rbuttondown();
    };
    list.rowfocuschanged = [this](long) {
        dw_1_rowfocuschanged();
    };
    // A retrieval adds to the rows held: every refresh resets the list first.
    list.retrievestart = [] {
        return 2;
    };
    rt::DataWindow& detail = dw_2();
    // The detail is one reservation's form, which its page shows whole: unlike the list,
    // it has no scroll bars, whose room would push its last lines and its right-hand
    // column out of sight.
    detail.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detail.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detail.rbuttondown = [this](long, const QString&) {
        dw_2_rbuttondown();
    };
    detail.itemfocuschanged = [this](long, const QString&) {
        dw_2_itemfocuschanged();
    };
    // The detail as it stands when the window is made: no reservation yet.
    rt::setUnitGeometry(tab_1(), {0, 0, 2542, 1760});
    // The detail needs its database connection before the retrieval below can run.
    detail.settransobject(sqlca);
    if (detail.retrieve(il_reservation_number) >= 1)
        wf_detail_screen(QStringLiteral("Read"));
}

void w_reservations::open() {
    // Set before anything else, because the list page's button bar finds this window only through
    // the global.
    gw_reservations = this;
    rt::setPointer(rt::Pointer::HourGlass);
    // The main window gives way to this one. It is disabled before it is closed, so it takes no
    // more input, and close() opens it again.
    if (rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main"))) {
        frame->setEnabled(false);
        rt::close(frame);
    }
    // These globals tell shared functions which list and window are current, so they are set
    // before the colour and sizing calls below.
    gs_dataobject = QStringLiteral("d_reservations_list");
    gd_datawindow = &dw_1();
    gs_current_window = QStringLiteral("w_reservations");
    gb_skipevent = false;
    f_set_windowcolor(*this);
    // Drawing is off from here until the layout is finished, so the half-built window is not seen.
    setredraw(false);
    f_resize_window(this);
    for (const char* name : {"r_menu_separator", "r_search", "r_confirm"})
        f_resize_rectangle(control(QString::fromLatin1(name)));
    ib_add = false;
    ib_filter = true;
    ib_specs_saved = false;
    rt::setText(control(QStringLiteral("st_list_display")),
                QStringLiteral(" Right-Click List Panel for Unpaid List"));
    sqlca.selectInto(QStringLiteral("SELECT currency_sign FROM company_tb"), {},
                     {&gs_currency_sign});
    // The recalculation comes before the list is read, so the list shows its results. A result of
    // 1 is reported, but the window still opens with the rows as they are.
    if (f_recalculate_table() == 1) {
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));
        rt::setPointer(rt::Pointer::Arrow);
    }
    rt::DataWindow& list = dw_1();
    list.settransobject(sqlca);
    // Needed because retrieve() adds to what is there: 12 rows read twice without the reset would
    // give a list of 24.
    list.reset();
    // Nothing found or a failed read leaves the row number alone and skips the display of a
    // current row.
    if (list.retrieve() > 0) {
        il_list_rownum = 1;
        wf_list_screen();
    }
    wf_resize_tabpage(1);
    // Must come before wf_set_controls(), which asks the tab control for its page.
    selectTabPage(1);
    ii_last_tabpage = 1;
    gb_skipevent = true;
    wf_set_controls();
    gb_skipevent = false;
    // Whatever occupancy window was opened on behalf of an earlier reservation window no longer
    // counts.
    gb_reservation_call = false;
    rt::setPointer(rt::Pointer::Arrow);
    gb_skipevent = true;
    // The flag is raised again around the scaling of the list, so that events this causes can be
    // told from the operator's own.
    f_resize_datawindow(&list);
    f_resize_dataobject(&list);
    gb_skipevent = false;
    f_center_window(*this);
    setredraw(true);
    f_highlight(list, 1, 0);
}

int w_reservations::close() {
    rt::Window* frame = rt::open(QStringLiteral("w_main"));
    // open() disabled the main window before closing it, so it is enabled explicitly here. The
    // pointer is null when it could not be opened.
    if (frame)
        frame->setEnabled(true);
    gs_current_window = QStringLiteral("w_main");
    gb_reservation_call = false;
    // Cleared already here and not only in the destructor, so that the button bar stops finding a
    // window that is closing.
    if (gw_reservations == this)
        gw_reservations = nullptr;
    return 0;
}

void w_reservations::key(int key, int) {
    rt::DataWindow& list = dw_1();
    const long n = list.rowcount();
    // An empty list ends here. The clamp below needs this, since its upper bound must not be less
    // than 1.
    if (n < 1)
        return;
    gb_skipevent = true;
    // A filter may have left the row past the end: bring it back into the list first.
    il_list_rownum = std::clamp<qint64>(il_list_rownum, 1, n);
    // The row wraps at both ends. In a list of 5, Up from row 1 gives 0 and becomes 5, and Down
    // from row 5 gives 6 and becomes 1. Any other key leaves the row where it is but still
    // refreshes the check-out button and the highlight.
    if (key == rt::KeyUpArrow || key == rt::KeyDownArrow) {
        il_list_rownum += key == rt::KeyUpArrow ? -1 : 1;
        if (il_list_rownum < 1)
            il_list_rownum = n;
        else if (il_list_rownum > n)
            il_list_rownum = 1;
        // A result of 1 ends the key's work without moving the highlight. The flag has to be
        // lowered on this path as well, or it would stay raised after the key.
        if (wf_list_screen() == 1) {
            gb_skipevent = false;
            return;
        }
    }
    // Follows wf_list_screen(), so the button is set after the new row has been taken in.
    checkoutByBalance();
    f_highlight(list, il_list_rownum, 0);
    gb_skipevent = false;
}

// Dereferences the lookup without a test, so it may be called only once create() has made the
// control; the same holds for dw_2().
rt::DataWindow& w_reservations::dw_1() {
    return *control<rt::DataWindow>(QStringLiteral("dw_1"));
}

rt::DataWindow& w_reservations::dw_2() {
    return *control<rt::DataWindow>(QStringLiteral("dw_2"));
}

QTabWidget* w_reservations::tab_1() const {
    return control<QTabWidget>(QStringLiteral("tab_1"));
}

void w_reservations::selectTabPage(int page) {
    if (page >= 1 && page <= 4) {
        // Blocks the tab control's signals while the page changes in code, so that nothing answers
        // as if the operator had changed it. The blocker ends with this block, and a page outside
        // 1 to 4 leaves the selection alone.
        QSignalBlocker quiet(tab_1());
        tab_1()->setCurrentIndex(page - 1);
    }
    // The list page comes back at its own size when a charges or payments page, narrower,
    // closes: on a narrower control the captions would be drawn smaller to share it.
    if (page == 1)
        placeTab(kListPage.width(), kListPage.height());
}

int w_reservations::selectedTabPage() const {
    // Gives 0 when no page is current, since the tab control's index is then -1; wf_set_controls()
    // tests for that.
    return tab_1()->currentIndex() + 1;
}

void w_reservations::setTabPageEnabled(int page, bool enabled) {
    // The tab control would move off a page whose tab is disabled; the page stays.
    const int selected = selectedTabPage();
    // The page is read before this call and selected again after it. While page 1 is shown, that
    // also puts the tab control back to the list's size.
    tab_1()->setTabEnabled(page - 1, enabled);
    selectTabPage(selected);
}

void w_reservations::setWindowEnabled(bool enabled) {
    setEnabled(enabled);
}

void w_reservations::setWindowVisible(bool visible) {
    setVisible(visible);
}

void w_reservations::setWindowRedraw(bool on) {
    setredraw(on);
}

void w_reservations::setCheckoutEnabled(bool enabled) {
    control(QStringLiteral("cb_checkout"))->setEnabled(enabled);
}

bool w_reservations::checkoutEnabled() const {
    return control(QStringLiteral("cb_checkout"))->isEnabled();
}

void w_reservations::checkoutByBalance() {
    // A null balance counts as not settled, so check-out stays possible. A balance of 120 or of -5
    // enables the button too; only exactly 0 disables it.
    setCheckoutEnabled(id_balance_due.isNull() || id_balance_due != rt::Decimal(0));
}

void w_reservations::setMenuItemsEnabled(bool enabled) {
    // The window may have no menu, and a name the menu does not know is passed over.
    if (!menu())
        return;
    for (const char* name : {"m_bookings", "m_checkout", "m_reservations"})
        if (QAction* item = menu()->item(QString::fromLatin1(name)))
            item->setEnabled(enabled);
}

// Shows, hides and fills the controls for the page now selected. Page 1 depends on whether the
// list has rows, page 2 on ib_add and gb_checkout, and pages 3 and 4 hide almost everything.
// Callers must select the page and set those flags first, and call it again when one of them
// changes.
void w_reservations::wf_set_controls() {
    const int page = selectedTabPage();
    if (page < 1 || page > 4)
        return;
    auto show = [this](const char* name, bool visible) {
        control(QString::fromLatin1(name))->setVisible(visible);
    };
    // The texts are emptied as well as hidden, so an old banner cannot show up when the controls
    // are next made visible.
    auto hideBanners = [this, &show] {
        for (const char* name : {"st_new", "st_message", "st_show_time"}) {
            show(name, false);
            rt::setText(control(QString::fromLatin1(name)), QString());
        }
    };
    if (page == 1) {
        for (int p = 1; p <= 4; ++p)
            setTabPageEnabled(p, true);
        setMenuItemsEnabled(true);
        // The time boxes lie over the detail page and would cover the list, so they go when the
        // list returns. Resetting the flag makes the next detail start without them.
        if (ib_show_times) {
            ib_show_times = false;
            show("st_arrival_time", false);
            show("st_departure_time", false);
        }
        show("uo_buttons_1", true);
        show("uo_buttons_2", false);
        // An empty list hides search, sorting hints, reports and check-out together, since there
        // is no row for them to work on.
        const bool rows = dw_1().rowcount() > 0;
        for (const char* name : kListGroup)
            show(name, rows);
        hideBanners();
        return;
    }
    // On page 2 only its own tab stays enabled; on pages 3 and 4 all four are disabled. The
    // operator therefore cannot leave by the tabs and has to finish or cancel on the page.
    // setTabPageEnabled() keeps the tab control on the page even when its own tab is disabled.
    for (int p = 1; p <= 4; ++p)
        setTabPageEnabled(p, page == 2 && p == 2);
    // Bookings, check-outs and the list filters are available only from the list page, as they
    // would otherwise change the list behind an open detail.
    setMenuItemsEnabled(false);
    show("uo_buttons_1", false);
    show("uo_buttons_2", page == 2);
    for (const char* name : kListGroup)
        show(name, false);
    // Charges and payments use neither the banner nor the hints, and the rest of the method
    // concerns the detail alone.
    if (page != 2) {
        hideBanners();
        return;
    }
    for (const char* name : {"st_new", "st_message", "st_show_time"})
        show(name, true);
    QWidget* st_new = control(QStringLiteral("st_new"));
    rt::setText(control(QStringLiteral("st_show_time")),
                QStringLiteral("Right-Click Toggles AM / PM\nDisplay of Checking Times"));
    const QString saveHint =
        QStringLiteral("If changes are made, click\nSAVE to make them permanent");
    // A new reservation takes precedence: while ib_add is set, gb_checkout has no effect on the
    // banner.
    if (ib_add) {
        rt::setTextColor(st_new, rt::RGB(0, 0, 0));
        rt::setBackColor(st_new, rt::RGB(247, 254, 207));
        rt::setText(st_new, kDetailBanner[0]);
        rt::setText(
            control(QStringLiteral("st_message")),
            QStringLiteral("Set Dates, Select a Room, Enter Guest Details, and click SAVE"));
    } else {
        rt::setTextColor(st_new, rt::RGB(255, 255, 255));
        // Red marks a check-out, where saving also settles the balance as the banner says; blue
        // marks an ordinary display.
        rt::setBackColor(st_new, gb_checkout ? rt::RGB(255, 0, 0) : rt::RGB(0, 0, 196));
        rt::setText(st_new, kDetailBanner[gb_checkout ? 1 : 2]);
        rt::setText(control(QStringLiteral("st_message")), saveHint);
    }
    dw_2().modify(QStringLiteral("agent_name.dddw.PercentWidth=183*Integer(gd_resize_factor)"));
    dw_2().modify(QStringLiteral("discount_code.dddw.PercentWidth=562*Integer(gd_resize_factor)"));
}

void w_reservations::placeTab(int width, int height) {
    QWidget* tab = tab_1();
    // The size is set anew before each scaling, so f_resize_tab() starts from the given measures
    // and not from the result of an earlier call.
    rt::setUnitGeometry(tab, {0, 52, width, height});
    f_resize_tab(tab);
}

// Sizes the tab control and the DataWindow for a page without selecting it; the caller does that
// with selectTabPage().
void w_reservations::wf_resize_tabpage(int li_tabpage) {
    switch (li_tabpage) {
    case 1:
        // Only the position changes: the list keeps its present width and height and moves to the
        // page's corner.
        rt::setUnitGeometry(
            &dw_1(), {0, 0, rt::unitGeometry(&dw_1()).width, rt::unitGeometry(&dw_1()).height});
        placeTab(kListPage.width(), kListPage.height());
        break;
    case 2:
        rt::setUnitGeometry(&dw_2(), {0, 0, 3461, 1556});
        placeTab(3497, 1680);
        // Set a second time because placeTab() has scaled the tab control in between.
        // f_resize_datawindow() thus starts from 3461 by 1556 whatever that did to the detail.
        rt::setUnitGeometry(&dw_2(), {0, 0, 3461, 1556});
        f_resize_datawindow(&dw_2());
        break;
    case 3:
    case 4:
        // Narrower than the list's 2542, which is why selectTabPage() restores the list's size
        // when page 1 returns.
        placeTab(2480, 1760);
        break;
    default: {
        // Any other number moves the tab control to its usual corner and keeps its present size,
        // without scaling it again.
        rt::UnitRect r = rt::unitGeometry(tab_1());
        r.x = 0;
        r.y = 52;
        rt::setUnitGeometry(tab_1(), r);
        break;
    }
    }
}
