/*
 * Joins a line edit and two arrow buttons into a number field. The buttons and the Up and Down
 * keys both end in step, which reads the number, changes it and writes it back within the range.
 * The edit's text is the only store of the number, and the range binds step alone.
 */
#include "calendar/util/numberfield.h"

#include "runtime/ui/onepress.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

NumberField::NumberField(int lower, int upper, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), lower_(lower), upper_(upper) {
    // Twenty digits can exceed a qint64, whose largest value has 19; value then gives 0.
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), edit_));
    // The keys go to the line edit, so eventFilter would not see them without this.
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(16, 11);
        // A click on an arrow leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        rt::OnePress::setStepping(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_);
    row->addLayout(arrows);
}

qint64 NumberField::value() const {
    bool ok = false;
    const qint64 v = edit_->text().toLongLong(&ok);
    return ok ? v : 0;
}

void NumberField::setValue(qint64 v) {
    edit_->setText(QString::number(v));
}

// Leaves the text alone; a number now outside the range is brought in by the next step.
void NumberField::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

// With 1 to 31, an empty field counts as 0 and goes to 1 either way, as -1 is raised to the lower
// limit; a typed 500 goes to 31.
void NumberField::step(int by) {
    qint64 v = value() + by;
    if (v < lower_)
        v = lower_;
    if (v > upper_)
        v = upper_;
    setValue(v);
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // The press ends here, so the line edit does not handle the arrow as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
