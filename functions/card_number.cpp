#include "functions/card_number.h"

QString f_mask_card_number(const QString& as_card_number) {
    QString digits;
    for (QChar c : as_card_number)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return QString(QLatin1String(""));
    return QStringLiteral("**** ") + digits.right(4);
}
