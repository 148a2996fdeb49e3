#include "runtime/ui/foldedcompletion.h"

#include "runtime/textfold.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace rt {

namespace {

class FoldedCompletion : public QObject {
public:
    explicit FoldedCompletion(QComboBox* box) : QObject(box), box_(box) {
        // Qt's completer would complete by its own case rules first.
        if (box->lineEdit())
            box->setCompleter(nullptr);
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || busy_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QLineEdit* line = box_->lineEdit();
        if (line && watched == box_) {
            // The letter goes in first; then what it spells is completed.
            busy_ = true;
            static_cast<QObject*>(box_)->event(e);
            busy_ = false;
            complete(line);
            return true;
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

    void complete(QLineEdit* line) {
        const QString typed = line->text();
        if (typed.isEmpty() || line->hasSelectedText() || line->cursorPosition() != typed.size())
            return;
        const int row = firstEntry(0, typed);
        if (row < 0)
            return;
        const QString entry = box_->itemText(row);
        const qsizetype after = afterFoldedPrefix(entry, typed);
        if (entry != typed)
            line->setText(entry);
        line->setSelection(int(entry.size()), int(after - entry.size()));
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
        const int row = firstEntry(from, sameKey ? QStringView(typed_).left(1) : typed_);
        if (row < 0)
            return;
        // The entry is taken, not only highlighted, so that Tab or a click elsewhere keeps it.
        box_->setCurrentIndex(row);
        if (open)
            view->setCurrentIndex(box_->model()->index(row, box_->modelColumn()));
    }

    QComboBox* box_;
    bool busy_ = false;
    QElapsedTimer sinceLast_;
    QString typed_;
};

} // namespace

void CompleteByFold(QComboBox* box) {
    new FoldedCompletion(box);
}

} // namespace rt
