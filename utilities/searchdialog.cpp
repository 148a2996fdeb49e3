#include "utilities/searchdialog.h"

#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"

SearchDialog::SearchDialog() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Search Utility"));
}

void SearchDialog::key(int, int) {
    if (rt::keydown(rt::KeyEnter))
        triggerevent(QStringLiteral("cb_search"), rt::Event::Clicked);
    else if (rt::keydown(rt::KeyEscape))
        triggerevent(QStringLiteral("cb_cancel"), rt::Event::Clicked);
}

void SearchDialog::bindButtons() {
    on(QStringLiteral("cb_search"), rt::Event::Clicked, [this] { cb_search_clicked(); });
    on(QStringLiteral("cb_cancel"), rt::Event::Clicked, [this] { cb_cancel_clicked(); });
}

void SearchDialog::showFoundRow(rt::DataWindow* list, long row) {
    if (!list || row < 1)
        return;
    list->selectrow(0, false);
    list->scrolltorow(row);
    list->selectrow(row, true);
    list->setFocus();
}

void SearchDialog::focusList(rt::DataWindow* list) {
    if (list)
        list->setFocus();
}
