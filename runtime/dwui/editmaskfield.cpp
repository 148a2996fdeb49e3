#include "runtime/dwui/editmaskfield.h"

#include "runtime/ui/controlfactory.h"

#include <QKeyEvent>
#include <QRegularExpression>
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
    connect(this, &QLineEdit::textChanged, this, &EditMaskField::written);
}

// A text set by a script (not typed) shows in the mask's form at once.
void EditMaskField::written(const QString& text) {
    if (isModified() || normalizing_)
        return;
    const auto n = mask_.normalize(text);
    entered_ = n ? *n : text;
    if (n && *n != text) {
        normalizing_ = true;
        setText(*n);
        normalizing_ = false;
    }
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
    setText(text);
    setModified(false);
    written(text);
}

void EditMaskField::keyPressEvent(QKeyEvent* event) {
    using Kind = EditMask::Kind;
    const Kind kind = mask_.kind();
    const QString shown = text();
    const QChar c = event->text().size() == 1 ? event->text()[0] : QChar();
    int pos = cursorPosition();
    // Letters keep their free-form meaning ("Dec 14, 2026").
    const bool overwrite = (kind == Kind::Date || kind == Kind::Time || kind == Kind::MonthYear ||
                            kind == Kind::Pattern) &&
                           !isReadOnly() && !hasSelectedText() && pos < shown.size() &&
                           (c.isDigit() || c == shown[pos]) && mask_.normalize(shown) == shown;
    if (!overwrite) {
        if (!closeSegment(c) && !fillSeparator(c))
            QLineEdit::keyPressEvent(event);
        return;
    }
    // A fixed character typed over itself only moves on; a digit steps over it.
    if (!shown[pos].isDigit()) {
        if (c == shown[pos]) {
            setCursorPosition(pos + 1);
            return;
        }
        ++pos;
        if (pos >= shown.size()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    if (typeDigit(c, pos))
        return;
    setSelection(pos, 1);
    QLineEdit::keyPressEvent(event);
}

bool EditMaskField::typeDigit(QChar digit, int pos) {
    using Kind = EditMask::Kind;
    const Kind kind = mask_.kind();
    const QString shown = text();
    if ((kind != Kind::Date && kind != Kind::Time && kind != Kind::MonthYear) || !digit.isDigit() ||
        pos >= shown.size() || !shown[pos].isDigit() || (pos > 0 && shown[pos - 1].isDigit()))
        return false;
    QString over = shown;
    over[pos] = digit;
    if (mask_.normalize(over) == over)
        return false; // typed over as it stands
    // The first digit of a segment that cannot stand before the old second one: the rest
    // of the segment starts again ("3" in a day of 14 makes 30), or, where no later digit
    // could follow it, the segment is that one digit ("5" makes 05, "9" an hour of 09).
    int end = pos;
    while (end < shown.size() && shown[end].isDigit())
        ++end;
    const int width = end - pos;
    for (const QString& segment :
         {QString(digit).leftJustified(width, u'0'), QString(digit).rightJustified(width, u'0')}) {
        const QString candidate = shown.left(pos) + segment + shown.mid(end);
        if (mask_.normalize(candidate) != candidate)
            continue;
        setSelection(pos, width);
        insert(segment);
        setCursorPosition(segment.startsWith(digit) && width > 1 ? pos + 1 : end);
        return true;
    }
    return false;
}

bool EditMaskField::closeSegment(QChar separator) {
    using Kind = EditMask::Kind;
    const Kind kind = mask_.kind();
    const QString shown = text();
    const int pos = cursorPosition();
    if ((kind != Kind::Date && kind != Kind::Time && kind != Kind::MonthYear) || isReadOnly() ||
        hasSelectedText() || separator.isNull() || separator.isDigit() || pos >= shown.size() ||
        !shown[pos].isDigit() || mask_.normalize(shown) != shown)
        return false;
    // The digits typed so far in this segment, and where it ends: at the separator typed.
    int start = pos;
    while (start > 0 && shown[start - 1].isDigit())
        --start;
    int end = pos;
    while (end < shown.size() && shown[end].isDigit())
        ++end;
    if (end >= shown.size() || shown[end] != separator || pos == start)
        return false;
    const QString digits = shown.mid(start, pos - start).rightJustified(end - start, u'0');
    const QString closed = shown.left(start) + digits + shown.mid(end);
    if (mask_.normalize(closed) != closed)
        return false;
    // Typed as the operator would: replaces the segment, then steps over the separator.
    setSelection(start, end - start);
    insert(digits);
    setCursorPosition(end + 1);
    return true;
}

bool EditMaskField::fillSeparator(QChar digit) {
    if (mask_.kind() != EditMask::Kind::Date || isReadOnly() || hasSelectedText() ||
        !digit.isDigit() || cursorPosition() != text().size())
        return false;
    // A whole month ("12"), or a month and a whole day ("12/15"), typed at the end.
    static const QRegularExpression month(QStringLiteral("^(\\d\\d)$"));
    static const QRegularExpression day(QStringLiteral("^\\d{1,2}/(\\d\\d)$"));
    QRegularExpressionMatch m = month.match(text());
    int most = 12;
    if (!m.hasMatch()) {
        m = day.match(text());
        most = 31;
    }
    const int segment = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (segment < 1 || segment > most)
        return false;
    insert(QLatin1Char('/') + digit);
    return true;
}

void EditMaskField::finishEntry() {
    const auto n = mask_.normalize(text());
    if (n && *n != text()) {
        const bool typed = isModified();
        normalizing_ = true;
        setText(*n);
        normalizing_ = false;
        setModified(typed);
    }
    if (text() != entered_) {
        entered_ = text();
        emit modified();
    }
}

} // namespace rt

namespace rt {
namespace {
// em_ rows of the window control tables.
const bool registeredEditMask = ControlFactory::registerKind(
    ControlKind::EditMask, [](const ControlDef& def, QWidget* parent, ControlHost*) {
        auto* e = new EditMaskField(QString::fromUtf8(def.mask), parent);
        e->setText(QString::fromUtf8(def.text));
        e->setModified(false);
        const Qt::Alignment h = def.align == Align::Right    ? Qt::AlignRight
                                : def.align == Align::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
        e->setAlignment(h | Qt::AlignVCenter);
        if (def.limit > 0)
            e->setMaxLength(def.limit);
        e->setReadOnly(def.displayOnly);
        return e;
    });
} // namespace
} // namespace rt
