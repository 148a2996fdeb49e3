#pragma once

#include <QMenuBar>

#include "runtime/ui/menu.h"

#include <QString>
#include <memory>

namespace rt {
class MailSession;
}

class w_reservations;

// The reservation window's menu bar: the occupancy windows and Exit, the five list
// filters, five web sites, help, the manual and the support mail.
class m_reservation_menu : public rt::Menu {
public:
    m_reservation_menu();

    // The filter that each item of "Reservations" sets on the list, and whether Guest
    // Check Out is enabled after it.
    struct ListFilter {
        const char* item;
        const char* filter;
        bool checkout;
    };
    static const ListFilter kListFilters[5];

    // Reads the five web addresses again each time the popup opens.
    void m_webutilities_clicked();
    void m_about_clicked();

    void mf_logoff_mail(std::unique_ptr<rt::MailSession>& ams_mses);

    QString is_currency, is_translate, is_time, is_search, is_news;

private:
    w_reservations* window() const;
    // Rooms available, bookings, check-outs: opened for the reservation window when the
    // operator may enter them.
    void openForReservations(const QString& className);
};
