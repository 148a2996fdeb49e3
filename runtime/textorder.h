#pragma once

#include <QAnyStringView>
#include <QCollator>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace rt {

// Texts in the order a person reads them, as lists are sorted: a letter with an accent
// beside the plain letter ("Åberg" among the A's, "Müller" after "Morgan"), without
// regard to case, as the locale collates; texts equal that way are ordered as written,
// so that only equal texts compare equal. The C locale collates nothing: English stands
// in for it.
//
// Texts of plain ASCII, nearly all of a hotel's, are compared by a weight per character
// that the collator itself gave, where its order of such texts is the order of their
// weights one after another (it is for the locales' usual collations; see weights()).
// A long list's names are then ranked without a collation key made for each.
class TextOrder {
public:
    TextOrder();

    // The locale whose order this is.
    QString name() const;
    // Negative, zero or positive as `a` comes before, is, or comes after `b`.
    int compare(QAnyStringView a, QAnyStringView b) const;
    // The place of each of `texts` among the distinct ones in this order: 0 for the first,
    // the same for texts alike. A long list's texts are ranked without a collation key
    // made for each, and without a string or a search for the repeated ones.
    std::vector<int> ranks(const std::vector<QAnyStringView>& texts) const;

    // A weight per ASCII character, 0 for one the collator passes over; null where the
    // collator does not order ASCII texts by them.
    using Weights = std::array<std::uint8_t, 128>;
    const Weights* weights() const { return weights_; }

private:
    // The collator's order, without the order as written.
    int collate(QAnyStringView a, QAnyStringView b) const;

    QCollator collator_;
    const Weights* weights_ = nullptr;
};

} // namespace rt
