#pragma once

#include "runtime/ui/controldef.h"
#include "runtime/ui/window.h"
#include "runtime/value.h"
#include "utilities/gstr_searchname.h"
#include "utilities/gstr_searchnumber.h"

#include <span>
#include <vector>

namespace rt {
class DataWindow;
}
struct ListSortState;

// A drop-down list of a form column, as wide as `percent` of its column at resize
// factor 1.00 and wider in step with the screen.
struct EntryDropDown {
    const char* column = "";
    int percent;
};

inline constexpr const char* kEntryFrames[] = {"r_1", "r_2"};
inline constexpr const char* kEntryLists[] = {"dw_list", "dw_detail"};

// What one inventory entry window declares: its name and title, its controls, what an
// entry changes and how its searches and scaling go.
struct InventoryEntryDefinition {
    const char* window = "";
    const char* title = "";
    std::span<const rt::ControlDef> controls = {};
    // The status box's text outside an entry (windows with a status box).
    const char* browseNotice = "";
    // The buttons disabled while an entry is open.
    std::span<const char* const> entryButtons = {};
    // The form columns typed into only while an entry is open.
    std::span<const char* const> entryColumns = {};
    std::span<const EntryDropDown> dropDowns = {};
    // The controls scaled with the window, by kind, each array from element 1.
    std::span<const char* const> texts = {};
    std::span<const char* const> frames = kEntryFrames;
    std::span<const char* const> lists = kEntryLists;
    std::span<const char* const> buttons = {};
    std::span<const char* const> pictures = {};
    // The list columns the two searches look in.
    const char* nameField = "";
    const char* numberField = "";
    // Whether the searches open over an empty list too.
    bool searchEmptyList = false;
};

// What the inventory's entry windows share: a fixed response window over the hub with
// a list (and a form beside it, where there is one), Save, Delete, the two searches,
// Help and Exit, Print and Export where the window has them, the opening and closing
// steps, the entry mode's buttons and protected columns, and the database's text of the
// last failed write.
class InventoryEntryWindow : public rt::Window {
    Q_OBJECT
public:
    explicit InventoryEntryWindow(const InventoryEntryDefinition& definition);

    void create() override;
    int close() override;

    rt::DataWindow* dw_list() const;
    // Null where the window edits in its list.
    rt::DataWindow* dw_detail() const;

    void wf_resize();
    void wf_resize_dddw();
    // Buttons that start an entry or leave the list's row are off while one is open.
    void wf_set_controls();
    // The form's entry columns can be typed into only while an entry is open.
    void wf_protect_fields();

    virtual void dw_list_clicked() = 0;
    virtual void dw_list_rowfocuschanged() = 0;
    virtual void cb_update_clicked() = 0;
    virtual void cb_delete_clicked() = 0;
    void cb_name_search_clicked();
    void cb_number_search_clicked();
    void pb_print_clicked();
    void pb_export_clicked();

    bool ib_add = false;
    gstr_searchname istr_searchname;
    gstr_searchnumber istr_searchnumber;

protected:
    // The steps every entry window opens with: its name, the hub disabled, its colour,
    // the company name, the scaling, centred, and the list as the window's list.
    void openEntry();
    // The list read from the database; -1 after the message that it could not be.
    long retrieveListOrSay();
    // The list read again, in the order last sorted by, with the row events held.
    long retrieveSorted(const ListSortState& sort);
    // Where a form shows the list's current row: the key of the list's row `row` taken
    // as the current one, and the form's retrieval arguments for the current key.
    virtual void readKey(long row) { (void)row; }
    virtual std::vector<rt::Value> detailKey() const { return {}; }
    // Entry mode off and the list read and scaled; the form shows the list's first row
    // (the key as it stands with an empty list), scaled.
    void openListAndForm();
    // The form read for the current key.
    void retrieveDetail();
    // The form scaled with its drop-downs, with the row events held.
    void scaleDetail();
    // The list's row `row` made the current one, highlighted and shown in the form, drawn
    // once.
    void showDetail(long row);
    // Starts an entry in the form: entry mode, the status box's entry look and a
    // fresh row, with the drawing held until showEntry().
    void startEntry();
    // Shows the started entry with the keyboard in `column`.
    void showEntry(int column);
    // The status box's look outside an entry.
    void showBrowseNotice();
    // The list row `from` steps to with the arrow key held down, wrapping at either end;
    // 0 with no arrow key down or an empty list.
    long steppedRow(long from) const;
    // A refused form entry: the message, and the keyboard in the column. Always 1.
    int refuse(int column, const QString& title, const QString& text);
    // The text of the last failed write, taken before its rollback.
    QString rollbackWithError();
    // Deletes the row `row` of `dw` (0: its current row) and commits. After a failure,
    // rolled back: the database's text in *error, and false.
    bool deleteRow(rt::DataWindow& dw, long row, QString* error);
    // After a failed delete from the list: the list read again with its row `row`
    // highlighted and the keyboard in its column `column`, then the database's text.
    void listDeleteFailed(long row, int column, const QString& error);
    // Writes the changes of `dw` and commits them; its new row `added` (0: none) goes
    // under the number in its column `column`, or under the next one of `key` in `table`
    // still free when that was taken meanwhile: *number holds the number written. After
    // a failure, rolled back: the database's text under `title` and the keyboard in that
    // column; false.
    bool saveNumbered(rt::DataWindow& dw, long added, int column, const char* table,
                      const char* key, qint64* number, const QString& title);

    QString dberror_;

private:
    const InventoryEntryDefinition& def_;
};
