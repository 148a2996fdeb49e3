#pragma once

#include "runtime/dwui/editmask.h"

#include <QLineEdit>

namespace rt {

// An edit-mask control (em_...): a one-line field that takes only what its mask allows
// and shows an entered text in the mask's form. `modified` is raised when the operator
// leaves the field (or presses Enter) after changing it.
class EditMaskField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditMaskField(QWidget* parent = nullptr);
    EditMaskField(const QString& mask, QWidget* parent);

    void setMask(const QString& mask);
    const EditMask& editMask() const { return mask_; }
    // Writes a text as a script does: shown in the mask's form where it fits (a plain
    // setText() does the same; a script may write what the keyboard could not).
    void setMaskedText(const QString& text);
    // The value of the shown text (null when empty or not fitting).
    Value value() const { return mask_.value(text()); }

signals:
    void modified();

protected:
    // In a field showing a whole date, time, month or pattern, typing overwrites it from
    // the cursor on, stepping over the fixed characters, as in a printed form; a separator
    // typed early closes the segment.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A separator typed inside a segment of a date, time or month closes it: "7/" makes the
    // month "07" and goes on to the year.
    bool closeSegment(QChar separator);
    // A digit typed at the start of a segment where it cannot stand before the digit after
    // it.
    bool typeDigit(QChar digit, int pos);
    // A digit typed after a whole month or day of a date begun as digits alone: the
    // separator comes first, so "12152021" fills the form as 12/15/2021.
    bool fillSeparator(QChar digit);
    void finishEntry();
    void written(const QString& text);
    EditMask mask_;
    QString entered_;
    bool normalizing_ = false;
};

} // namespace rt
