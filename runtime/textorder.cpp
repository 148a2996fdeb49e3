#include "runtime/textorder.h"

#include <QLocale>

namespace rt {

namespace {

QLocale collating() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

} // namespace

TextOrder::TextOrder() : collator_(collating()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int TextOrder::compare(QStringView a, QStringView b) const {
    const int c = collator_.compare(a, b);
    if (c != 0)
        return c;
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace rt
