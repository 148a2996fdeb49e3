#pragma once

#include "ancestor/layout.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The single-report viewer: one report DataWindow, a zoom group (Less, the percentage,
// More; the arrow keys held down step it too) and Print, Export, Help and Exit. Never
// opened itself: a descendant gives dw_datawindow its data object and the window its
// title, and overrides a handler to replace it or calls this class's to extend it.
class w_report_ancestor : public rt::Window {
    Q_OBJECT
public:
    w_report_ancestor();

    void create() override;
    void open() override;
    int close() override;
    void timer() override;

    virtual void em_zoom_constructor();
    virtual void pb_less_clicked();
    virtual void pb_more_clicked();
    virtual void pb_print_clicked();
    virtual void pb_export_clicked();
    virtual void pb_help_clicked();
    virtual void pb_close_clicked();
    virtual void dw_datawindow_rowfocuschanged();
    virtual void dw_datawindow_clicked(long row);

    rt::DataWindow* dw_datawindow() const;

    static constexpr int kZoomLow = 75;
    static constexpr int kZoomHigh = 235;

protected:
    // The descendant's changes to the ancestor's rows, before the controls are made.
    virtual void layout(Layout& rows) { (void)rows; }

private:
    void zoomStep(int by);
};
