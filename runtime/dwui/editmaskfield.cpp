#include "runtime/dwui/editmaskfield.h"

#include <QValidator>

namespace rt {

namespace {
// Refuses keystrokes that can never become an entry of the mask.
class MaskValidator : public QValidator {
public:
    MaskValidator(const EditMask* mask, QObject* parent) : QValidator(parent), mask_(mask) {}
    State validate(QString& input, int&) const override {
        if (!mask_->acceptsPartial(input))
            return Invalid;
        return mask_->normalize(input) ? Acceptable : Intermediate;
    }

private:
    const EditMask* mask_;
};
} // namespace

EditMaskField::EditMaskField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new MaskValidator(&mask_, this));
    connect(this, &QLineEdit::editingFinished, this, &EditMaskField::finishEntry);
}

EditMaskField::EditMaskField(const QString& mask, QWidget* parent) : EditMaskField(parent) {
    setMask(mask);
}

void EditMaskField::setMask(const QString& mask) {
    mask_ = EditMask(mask);
    const int n = mask_.maxLength();
    setMaxLength(n > 0 ? n : 32767);
}

void EditMaskField::setMaskedText(const QString& text) {
    const auto n = mask_.normalize(text);
    // A script may write what the mask would refuse from the keyboard; it shows as written.
    entered_ = n ? *n : text;
    setText(entered_);
}

void EditMaskField::finishEntry() {
    const auto n = mask_.normalize(text());
    if (n && *n != text())
        setText(*n);
    if (text() != entered_) {
        entered_ = text();
        emit modified();
    }
}

} // namespace rt
