#pragma once

#include "ancestor/layout.h"
#include "runtime/ui/window.h"
#include "runtime/value.h"

#include <vector>

namespace rt {
class DataWindow;
}

// What the list-and-detail classes (the split windows and the two-table entry window)
// share: a list, the rows of the list row in focus in a detail panel, retrieved by the
// key in the list's first columns, and the Search, Add, Delete, Save, Help and Exit
// buttons. The classes differ in the number of key columns, the column the highlight and
// the cursor go to, and the handlers they give themselves.
class ListDetailWindow : public rt::Window {
    Q_OBJECT
public:
    void create() override;
    int close() override;

    virtual void dw_list_rowfocuschanged();
    virtual void dw_list_clicked(long row);
    // The detail's item-changed event with its row, column name and the text typed; the
    // result is the event's (0 accepts). The value reaches the row after it returns.
    virtual int dw_detail_itemchanged(long row, const QString& column, const QString& data);
    virtual void cb_update_clicked() = 0;
    virtual void cb_delete_clicked();
    virtual void cb_add_clicked();
    virtual void cb_search_clicked() = 0;
    virtual void cb_close_clicked();
    virtual void cb_help_clicked();

    rt::DataWindow* dw_list() const;
    rt::DataWindow* dw_detail() const;

protected:
    // keyColumns: list columns that make the key; column: what highlights pass to
    // f_highlight; editColumn: where Add and a failed save put the cursor.
    ListDetailWindow(int keyColumns, int highlightColumn, int editColumn);

    virtual std::span<const rt::ControlDef> controlTable() const = 0;
    virtual void layout(Layout& rows) { (void)rows; }

    // The key of a list row: its first columns as numbers cut to whole numbers; a null
    // value stays null.
    std::vector<rt::Value> keyOf(long row) const;
    void retrieveDetail(const std::vector<rt::Value>& key);
    void highlight(long row);
    // Shows the row's detail and highlights it in the list.
    void showRow(long row);
    // Binds the list to sqlca and retrieves it; when it holds rows, row 1's detail is
    // retrieved and row 1 highlighted. The retrieval's result.
    long retrieveList();
    // Writes the detail and commits. False after a refusal, which saveFailed reported.
    bool writeDetail();
    // Reports a refused save: ROLLBACK, the message, the cursor in the detail.
    // `reason`: a refused COMMIT's database text (a refused row has shown its own).
    void saveFailed(const QString& reason = QString());

private:
    int keyColumns_;
    int highlightColumn_;
    int editColumn_;
};
