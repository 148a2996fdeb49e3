#include "runtime/dwui/datawindoweditor.h"

#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/editmaskfield.h"
#include "runtime/ui/foldedcompletion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <utility>

namespace rt {

namespace {
// The click that gives a cell's text field the keyboard enters the cell, as a click on
// another cell or a Tab does: its text ends selected, so typing replaces it. A click in
// a field that has the keyboard already places the cursor.
class EnteredByClick : public QObject {
public:
    // Watches the field and the widget that takes the keyboard for it (a drop-down).
    EnteredByClick(QLineEdit* line, QWidget* owner) : QObject(owner), line_(line) {
        line->installEventFilter(this);
        if (owner != line)
            owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            entering_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::FocusOut:
            entering_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (std::exchange(entering_, false) && watched == line_ && line_) {
                static_cast<QObject*>(line_)->event(e);
                line_->selectAll();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QLineEdit> line_;
    bool entering_ = false;
};

// The click that would take the keyboard from a cell whose text is refused does nothing:
// the cell keeps the keyboard. The click's press follows the message at once; a watch
// that no press reaches goes when the program next waits.
class RefusedClick : public QObject {
public:
    explicit RefusedClick(QWidget* target) : QObject(target) {
        target->installEventFilter(this);
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
            return false;
        deleteLater();
        return true;
    }
};

} // namespace

DataWindowEditor::DataWindowEditor(DataWindow* dw, long row, int column)
    : dw_(dw), row_(row), column_(column) {
    const ColumnDef& c = dw->definition().columns[size_t(column - 1)];
    const EditStyle& e = c.edit;
    const QString current = dw->gettext();
    text_ = current;
    QWidget* parent = dw->viewport();
    switch (e.kind) {
    case EditStyle::DropDownList:
    case EditStyle::DropDownDW: {
        auto* box = new QComboBox(parent);
        if (e.kind == EditStyle::DropDownList) {
            for (const auto& [display, data] : e.codeTable)
                box->addItem(display, data);
        } else if (DataStore* child = dw->getchild(c.name)) {
            // The list shows every column of the child's rows side by side (an item's
            // number with its name); the box itself shows the display column.
            const auto& columns = child->definition().columns;
            const int display = std::max(1, child->definition().columnNumber(e.displayColumn));
            auto* model = new QStandardItemModel(int(child->rowcount()), int(columns.size()), box);
            for (long r = 1; r <= child->rowcount(); ++r)
                for (int k = 1; k <= int(columns.size()); ++k) {
                    auto* cell = new QStandardItem(child->getitemstring(r, k));
                    if (k == display)
                        cell->setData(child->getitemstring(r, e.dataColumn), Qt::UserRole);
                    model->setItem(int(r - 1), k - 1, cell);
                }
            auto* table = new QTableView(box);
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setShowGrid(false);
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->horizontalHeader()->setStretchLastSection(true);
            box->setModel(model);
            box->setView(table);
            box->setModelColumn(display - 1);
            table->resizeColumnsToContents();
            percentWidth_ = e.percentWidth;
        }
        box->setEditable(e.allowOutside);
        CompleteByFold(box);
        // The store holds a list entry's data value; the box shows its display value.
        int at = box->findText(current);
        if (at < 0 && !current.isEmpty())
            at = box->findData(current);
        if (at >= 0)
            box->setCurrentIndex(at);
        else if (e.allowOutside)
            box->setEditText(current);
        else {
            box->setCurrentIndex(-1);
            // A kept value that is no entry of the list (one a script wrote) still shows
            // in the entered cell until an entry is picked.
            box->setPlaceholderText(current);
        }
        if (box->lineEdit())
            box->lineEdit()->selectAll();
        QObject::connect(box, &QComboBox::currentTextChanged, box,
                         [this](const QString& t) { typed(t); });
        widget_ = box;
        break;
    }
    case EditStyle::CheckBox: {
        auto* check = new QCheckBox(parent);
        check->setChecked(current == e.onValue);
        const QString on = e.onValue, off = e.offValue;
        QObject::connect(check, &QCheckBox::toggled, check,
                         [this, on, off](bool checked) { typed(checked ? on : off); });
        widget_ = check;
        break;
    }
    case EditStyle::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(current, parent);
        edit->setTabChangesFocus(true); // Tab goes on to the next column, as in every cell
        const int limit = e.limit;
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit, limit] {
            QString t = edit->toPlainText();
            if (limit > 0 && t.size() > limit) {
                t.truncate(limit);
                edit->setPlainText(t);
                edit->moveCursor(QTextCursor::End);
            }
            typed(t);
        });
        widget_ = edit;
        break;
    }
    case EditStyle::EditMask: {
        auto* edit = new EditMaskField(e.mask, parent);
        edit->setText(current);
        edit->selectAll();
        // A time typed as digits ("1400") is the time it stands for.
        const bool time = edit->editMask().kind() == EditMask::Kind::Time;
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, edit, time](const QString& t) {
            typed(time ? edit->editMask().normalize(t).value_or(t) : t);
        });
        widget_ = edit;
        break;
    }
    case EditStyle::Edit: {
        // A hidden column's editor starts empty: what the row holds is never shown.
        auto* edit = new QLineEdit(e.secret ? QString() : current, parent);
        if (e.secret) {
            edit->setEchoMode(QLineEdit::Password);
            text_.clear();
        }
        if (e.limit > 0)
            edit->setMaxLength(e.limit);
        edit->selectAll();
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [this](const QString& t) { typed(t); });
        widget_ = edit;
        break;
    }
    }
    // Leaving the DataWindow takes the typed text over, as a script's accepttext() would.
    // A refused text keeps the cell: after its message the keyboard is back in it, the text
    // selected, so that typing replaces it.
    focusWatch_ = QObject::connect(
        qApp, &QApplication::focusChanged, widget_, [this](QWidget* from, QWidget* to) {
            const bool fromHere = from && (from == widget_ || widget_->isAncestorOf(from));
            const bool toOutside = to && to != dw_ && !dw_->isAncestorOf(to);
            if (!fromHere || !toOutside)
                return;
            // The editor may be replaced while the text is checked.
            const QPointer<DataWindow> dw(dw_);
            const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton;
            if (accept(dw) || !dw || !dw->editor())
                return;
            if (clicked)
                new RefusedClick(to);
            dw->editor_->takeKeyboardBack();
        });
    if (QLineEdit* field = line())
        new EnteredByClick(field, widget_);
    widget_->show();
    // The editor takes the focus only from its own DataWindow: a script that sets the
    // current cell while the operator works elsewhere must not pull the focus away. The
    // window's own focus counts, not the application's: keys reach a window the window
    // system has not made active (none, after a box closed with no window manager).
    QWidget* focus = dw->window()->focusWidget();
    if (focus && (focus == dw || dw->isAncestorOf(focus)))
        widget_->setFocus(Qt::OtherFocusReason);
}

void DataWindowEditor::takeKeyboardBack() {
    if (!widget_)
        return;
    widget_->setFocus(Qt::OtherFocusReason);
    selectText();
}

bool DataWindowEditor::accept(DataWindow* dw) {
    const QPointer<DataWindow> alive(dw);
    if (dw->accepttext() >= 0)
        return true;
    if (alive && alive->editor_)
        alive->editor_->selectText();
    return false;
}

QLineEdit* DataWindowEditor::line() const {
    if (auto* box = qobject_cast<QComboBox*>(widget_.data()))
        return box->lineEdit();
    return qobject_cast<QLineEdit*>(widget_.data());
}

void DataWindowEditor::selectText() {
    if (QLineEdit* field = line())
        field->selectAll();
}

DataWindowEditor::~DataWindowEditor() {
    // The widget outlives the editor until the event loop deletes it: it must no longer
    // watch the focus for an editor that is gone.
    QObject::disconnect(focusWatch_);
    // The editor may go while one of its own signals runs (a handler that retrieves).
    if (widget_) {
        widget_->blockSignals(true);
        widget_->hide();
        widget_->deleteLater();
    }
}

void DataWindowEditor::typed(const QString& text) {
    text_ = text;
    if (dw_->getrow() == row_ && dw_->getcolumn() == column_)
        dw_->settext(text);
}

void DataWindowEditor::place(const QRect& cell, const QFont& font, int align) {
    if (!widget_)
        return;
    if (widget_->font() != font)
        widget_->setFont(font);
    if (auto* line = qobject_cast<QLineEdit*>(widget_.data())) {
        const Qt::Alignment h = align == 2   ? Qt::AlignRight
                                : align == 1 ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
        line->setAlignment(h | Qt::AlignVCenter);
    }
    QRect r = cell;
    if (auto* box = qobject_cast<QComboBox*>(widget_.data()))
        box->view()->setMinimumWidth(std::max(cell.width(), cell.width() * percentWidth_ / 100));
    if (r.height() < widget_->sizeHint().height() && !qobject_cast<QPlainTextEdit*>(widget_))
        r.setHeight(widget_->sizeHint().height());
    widget_->setGeometry(r);
}

} // namespace rt
