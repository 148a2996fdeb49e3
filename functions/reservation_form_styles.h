#pragma once

namespace rt {
struct DataObjectDef;
}

// The edit styles of a reservation's form columns: the date and discount masks, the note
// box, the Yes/No, booking source, agent and discount code lists, and the red of a
// reservation not confirmed or a deposit to be subtracted. The reservation window's form
// and the reservation detail report declare them alike.
void f_reservation_form_styles(rt::DataObjectDef& d);
