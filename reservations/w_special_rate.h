#pragma once

#include "runtime/decimal.h"
#include "runtime/ui/window.h"

#include <QDate>
#include <QStringList>
#include <optional>

// A room rate that changes during the stay: up to four periods of days and daily rate,
// worked out into the average daily rate, which Save hands to the room selection.
class w_special_rate : public rt::Window {
public:
    w_special_rate();

    void create() override;
    void open() override;
    void key(int key, int keyflags) override;

    void wf_resize();
    void cb_calculate_clicked();
    void cb_save_clicked();
    void cb_cancel_clicked();

    qint64 ii_days_total = 0;
    rt::Decimal id_room_rate;
    rt::Decimal id_rate_average{0};
    QDate idt_arrival_date;
    QDate idt_departure_date;
    qint64 il_room_number = 0;
    qint64 il_days_stay = 0;

private:
    // The eight fields' texts, days then rates.
    QStringList fields() const;
    void emptyRate(int line);
    // The fields as the last Calculate that ran to its end left them; none after a
    // Calculate that stopped.
    std::optional<QStringList> calculated_;
};
