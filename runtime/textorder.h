#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>

namespace rt {

// Texts in the order a person reads them, as lists are sorted: a letter with an accent
// beside the plain letter ("Åberg" among the A's, "Müller" after "Morgan"), without
// regard to case, as the locale collates; texts equal that way are ordered as written,
// so that only equal texts compare equal. The C locale collates nothing: English stands
// in for it.
class TextOrder {
public:
    TextOrder();

    // Negative, zero or positive as `a` comes before, is, or comes after `b`.
    int compare(QStringView a, QStringView b) const;
    // A key per text for sorting many: keys compare as compare() does, but for the
    // order as written of texts equal without regard to case.
    QCollatorSortKey key(const QString& text) const { return collator_.sortKey(text); }

private:
    QCollator collator_;
};

} // namespace rt
