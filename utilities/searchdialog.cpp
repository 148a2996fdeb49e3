/*
 * Supplies the frame around a search: keys and buttons lead to two virtual handlers, and helpers
 * refuse bad input or show the result. Enter and Esc are turned into clicks on the buttons, so
 * bindButtons() must have run for them to reach the handlers. The static helpers act on the
 * caller's list and accept a null one.
 */
#include "utilities/searchdialog.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"

SearchDialog::SearchDialog() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Search Utility"));
}

// Both arguments are ignored; the keyboard state is asked instead.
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
    // Row 0, the answer of a search without a match, leaves the list's selection and focus alone.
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

bool SearchDialog::refuseEmptyList(rt::DataWindow* list) {
    if (list && list->rowcount() >= 1)
        return false;
    rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows available for search"));
    focusList(list);
    return true;
}

void SearchDialog::scaleSearchDialog(std::initializer_list<const char*> statics,
                                     const char* field) {
    f_resize_window(this);
    for (const char* st : statics)
        f_resize_static_text(control(QString::fromLatin1(st)));
    f_resize_rectangle(control(QStringLiteral("r_rectangle")));
    f_resize_command_button(control(QStringLiteral("cb_search")));
    f_resize_command_button(control(QStringLiteral("cb_cancel")));
    const QString name = QString::fromLatin1(field);
    // The entry may be masked or plain, so its definition picks the scaling; a name without a
    // definition is scaled as a plain one.
    if (const rt::ControlDef* def = definition(name); def && def->kind == rt::ControlKind::EditMask)
        f_resize_editmask(control(name));
    else
        f_resize_single_line_edit(control(name));
    f_center_window(*this);
}

void SearchDialog::refuseEntry(const char* field, const QString& text, bool clear) {
    rt::MessageBox(QStringLiteral("SEARCH"), text);
    QWidget* w = control(QString::fromLatin1(field));
    // Without clear the typed text stays in the field for the operator to change.
    if (clear)
        rt::setText(w, QString());
    w->setFocus();
}
