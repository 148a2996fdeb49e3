#pragma once

#include <QString>

// A card number as the system keeps and shows it: "**** " and its last four digits
// (fewer when it has fewer). The front desk does not process cards, so the full number
// is never stored. Masking a masked number gives it back unchanged; a text without any
// digit gives an empty text.
QString f_mask_card_number(const QString& as_card_number);
