#pragma once

// d_discounts: the discount codes, the discounts window's list and the reservation's
// discount drop-down. Its columns by number.
namespace Discounts {
enum Column { discount_code = 1, discount_name = 2, discount_percentage = 3, discount_amount = 4 };
}
