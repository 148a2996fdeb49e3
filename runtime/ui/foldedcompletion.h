#pragma once

class QComboBox;

namespace rt {

// Letters typed into a drop-down find its entries as the program compares names (textfold.h):
// "izmir", "Izmir" and "IZMIR" find "İzmir Tur", which Qt's own case rules miss.
// A box that takes typed text keeps every letter as it was typed: it shows the rest of the
// first entry they begin, selected, so that typing on replaces it. Leaving the box, a text
// that is an entry under the fold ("İZMİR TUR", or "izmir" with the rest shown) takes the
// list's spelling; any other text stays as typed. While a box's entries show, and in a box of
// entries alone, the letters typed in quick succession take the first entry they begin.
// Everywhere an entry that is what was typed wins over a longer one it begins ("Sen" over
// "SENIOR"). Space opens a box of entries alone, as in Qt's own box.
void CompleteByFold(QComboBox* box);

} // namespace rt
