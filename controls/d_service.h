#pragma once

// d_service: the services window's list. Its columns by number.
namespace Service {
enum Column { service_type = 1, service_fee = 2, tax_percentage = 3 };
}
