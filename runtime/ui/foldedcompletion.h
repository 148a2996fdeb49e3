#pragma once

class QComboBox;

namespace rt {

// Letters typed into a drop-down find its entries as the program compares names (textfold.h):
// "izmir", "Izmir" and "IZMIR" find "İzmir Tur", which Qt's own case rules miss. A box that
// takes typed text completes it to the first entry it begins, spelled as the list spells it,
// the rest selected so that typing on replaces it. While a box's entries show, and in a box of
// entries alone, the letters typed in quick succession take the first entry they begin.
void CompleteByFold(QComboBox* box);

} // namespace rt
