#include "runtime/ui/foldedcompletion.h"

#include "runtime/textfold.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace rt {

namespace {

class FoldedCompletion : public QObject {
public:
    explicit FoldedCompletion(QComboBox* box) : QObject(box), box_(box) {
        // Qt's completer would complete by its own case rules first.
        if (QLineEdit* line = box->lineEdit()) {
            box->setCompleter(nullptr);
            connect(line, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        }
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The box's children, its drop-down among them, and its focus go after QComboBox's own
        // destructor has run, and send events on their way: from then on the box (this
        // object's parent) is no combo box any more, and nothing of it may be asked.
        if (!qobject_cast<QComboBox*>(parent()))
            return false;
        QLineEdit* line = box_->lineEdit();
        if (e->type() == QEvent::FocusOut && line && watched == box_ &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            spellAsListed(line);
            return false;
        }
        if (e->type() != QEvent::KeyPress || busy_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Enter takes the completion shown, as leaving the box does.
        if (line && watched == box_ &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            spellAsListed(line);
            return false;
        }
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (line && watched == box_) {
            // The letter goes in first; then what it spells is completed.
            busy_ = true;
            static_cast<QObject*>(box_)->event(e);
            busy_ = false;
            complete(line);
            return true;
        }
        if (watched == box_ && key->key() == Qt::Key_Space) {
            // Space opens the list; within a run of letters it is one of them as well, so
            // that "Tur P" typed on in the list finds "Tur Plus".
            if (searching())
                search(text);
            return false;
        }
        search(text);
        return true;
    }

private:
    int firstEntry(int from, QStringView typed) const {
        const int count = box_->count();
        for (int k = 0; k < count; ++k) {
            const int row = (from + k) % count;
            if (afterFoldedPrefix(box_->itemText(row), typed) >= 0)
                return row;
        }
        return -1;
    }

    // The entry that is `text` under the fold, one spelled as typed first; -1 when none is.
    int entryEqual(QStringView text, int except = -1) const {
        int folded = -1;
        for (int row = 0; row < box_->count(); ++row) {
            if (row == except)
                continue;
            const QString entry = box_->itemText(row);
            if (entry == text)
                return row;
            if (folded < 0 && sameText(entry, text))
                folded = row;
        }
        return folded;
    }

    void complete(QLineEdit* line) {
        const QString typed = line->text();
        if (typed.isEmpty() || line->hasSelectedText() || line->cursorPosition() != typed.size())
            return;
        // An entry typed in full is complete: no longer one it begins is offered.
        if (entryEqual(typed) >= 0)
            return;
        const int row = firstEntry(0, typed);
        if (row < 0)
            return;
        // The letters stay as typed; only the entry's rest is added, selected.
        const QString entry = box_->itemText(row);
        const QString rest = entry.mid(afterFoldedPrefix(entry, typed));
        line->setText(typed + rest);
        line->setSelection(int(typed.size() + rest.size()), -int(rest.size()));
    }

    // A text that is an entry (a completion taken with its rest) is kept as the list spells it.
    // A text only passed through, as stored, stays as it is.
    void spellAsListed(QLineEdit* line) {
        if (!edited_)
            return;
        const QString text = line->text();
        const int row = entryEqual(text);
        if (row >= 0 && box_->itemText(row) != text)
            box_->setEditText(box_->itemText(row));
    }

    bool searching() const {
        return sinceLast_.isValid() && !typed_.isEmpty() &&
               sinceLast_.elapsed() <= QApplication::keyboardInputInterval();
    }

    // As Qt's own keyboard search goes: the letters read within the keyboard's interval of
    // one another are one search, from the entry after the current one when it starts; one
    // letter typed again goes on to the next entry it begins.
    void search(const QString& text) {
        QAbstractItemView* view = box_->view();
        const bool open = view->isVisible();
        const int current = open ? view->currentIndex().row() : box_->currentIndex();
        bool skip = false;
        if (!sinceLast_.isValid() || sinceLast_.restart() > QApplication::keyboardInputInterval()) {
            typed_ = text;
            skip = current >= 0;
        } else {
            typed_ += text;
        }
        if (!sinceLast_.isValid())
            sinceLast_.start();
        const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
        if (sameKey)
            skip = true;
        const int from = current < 0 ? 0 : current + (skip ? 1 : 0);
        // An entry that is what was typed wins over a longer one, but not the current entry
        // when the key asks for the next.
        int row = sameKey ? -1 : entryEqual(typed_, skip ? current : -1);
        if (row < 0)
            row = firstEntry(from, sameKey ? QStringView(typed_).left(1) : typed_);
        if (row < 0)
            return;
        // The entry is taken, not only highlighted, so that Tab or a click elsewhere keeps it.
        box_->setCurrentIndex(row);
        if (open)
            view->setCurrentIndex(box_->model()->index(row, box_->modelColumn()));
    }

    QComboBox* box_;
    bool busy_ = false;
    bool edited_ = false;
    QElapsedTimer sinceLast_;
    QString typed_;
};

} // namespace

void CompleteByFold(QComboBox* box) {
    new FoldedCompletion(box);
}

} // namespace rt
