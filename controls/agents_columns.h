#pragma once

// The agent form's columns by number (d_agents_detail).
namespace AgentsDetail {
enum Column {
    name = 1,
    street = 2,
    city = 3,
    country = 4,
    postal_code = 5,
    phone = 6,
    fax = 7,
    email = 8,
    commission_percentage = 9,
    agents_tb_commission_amount = 10
};
}
