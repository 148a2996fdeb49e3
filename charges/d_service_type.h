#pragma once

// Column numbers of d_service_type, the drop-down of service types.
struct ServiceType {
    enum : int { service_type = 1, service_fee, columnCount = service_fee };
};
