#include "inventory/inventory_entry_window.h"

#include "ancestor/help_program.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

InventoryEntryWindow::InventoryEntryWindow(const QString& title)
    : rt::Window(rt::WindowType::Response) {
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* InventoryEntryWindow::dw_list() const {
    return control<rt::DataWindow>(QStringLiteral("dw_list"));
}

rt::DataWindow* InventoryEntryWindow::dw_detail() const {
    return control<rt::DataWindow>(QStringLiteral("dw_detail"));
}

void InventoryEntryWindow::createEntryControls(std::span<const rt::ControlDef> controls) {
    createControls(controls);
    for (const char* r : {"r_1", "r_2"})
        control(QString::fromLatin1(r))->lower();
    dw_list()->raise();
    dw_list()->rowfocuschanged = [this](long) {
        dw_list_rowfocuschanged();
    };
    for (rt::DataWindow* dw : {dw_list(), dw_detail()})
        if (dw)
            dw->dberror = [this](long, const QString& text, const QString&, rt::Buffer, long) {
                dberror_ = text;
                return 1;
            };
    on(QStringLiteral("dw_list"), rt::Event::Clicked, [this] { dw_list_clicked(); });
    on(QStringLiteral("cb_update"), rt::Event::Clicked, [this] { cb_update_clicked(); });
    on(QStringLiteral("cb_delete"), rt::Event::Clicked, [this] { cb_delete_clicked(); });
    on(QStringLiteral("cb_name_search"), rt::Event::Clicked, [this] { cb_name_search_clicked(); });
    on(QStringLiteral("cb_number_search"), rt::Event::Clicked,
       [this] { cb_number_search_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] {
        f_run_help();
        dw_list()->setFocus();
    });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}
