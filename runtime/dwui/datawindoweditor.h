#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QFont;
class QLineEdit;
class QWidget;

namespace rt {

class DataWindow;

// The widget that edits the current cell of a DataWindow, made after the column's edit
// style: an edit (with its limit), an edit mask, a drop-down list of the code table, a
// drop-down DataWindow listing its rows (as wide as its width percentage asks, typed
// values allowed where the column allows them), a check box or a multi-line edit. What
// the operator types goes to the store as the edit text; accepttext() takes it over. A
// cell entered by Tab or a click starts with its text selected, so typing replaces it.
class DataWindowEditor {
public:
    DataWindowEditor(DataWindow* dw, long row, int column);
    ~DataWindowEditor();
    DataWindowEditor(const DataWindowEditor&) = delete;
    DataWindowEditor& operator=(const DataWindowEditor&) = delete;

    long row() const { return row_; }
    int column() const { return column_; }
    QWidget* widget() const { return widget_; }
    // The field the text is typed into (a drop-down's own); nullptr for a check box or a
    // multi-line edit.
    QLineEdit* line() const;
    // The cell's text as the editor last took it from the store or from the operator.
    const QString& text() const { return text_; }
    // Over the cell, in the cell's font (zoomed) and alignment (ReportObject::Align).
    void place(const QRect& cell, const QFont& font, int align);
    // After a refused text: the keyboard back in the cell, the text selected, so that
    // typing replaces it.
    void takeKeyboardBack();
    // Takes the text being edited in `dw` over; false when it was refused, and then the
    // refused text stays selected in its cell, however the cell was left (Tab, a key that
    // moves the row, a click), so that typing replaces it instead of adding to it.
    static bool accept(DataWindow* dw);

private:
    void selectText();
    void typed(const QString& text);
    DataWindow* dw_;
    long row_;
    int column_;
    int percentWidth_ = 100;
    QString text_;
    QPointer<QWidget> widget_;
    QMetaObject::Connection focusWatch_;
};

} // namespace rt
