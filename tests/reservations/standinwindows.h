#pragma once

#include "functions/reservationwindowaccess.h"
#include "globals/globals.h"
#include "runtime/ui/message.h"
#include "runtime/ui/window.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <any>

// Windows that the reservation window opens and that other parts of the system build,
// as the reservation window sees them: each records how it was opened (parameter and
// parent), disables the reservation window while it is open, and as it closes enables it
// again and names it the current window. Registered under the real class names for one
// test; restore() puts the real windows back.
class StandinWindow : public rt::Window {
public:
    struct Opening {
        QString className;
        double number = 0;
        std::any object;
        rt::Window* parent = nullptr;
        bool reservationsEnabled = true;
    };
    static inline std::vector<Opening> openings;

    explicit StandinWindow(QString name) : name_(std::move(name)) {}
    void open() override {
        Opening o;
        o.className = name_;
        o.number = rt::message.DoubleParm;
        o.object = rt::message.PowerObjectParm;
        o.parent = parentWindow();
        gs_current_window = name_;
        if (gw_reservations)
            gw_reservations->setWindowEnabled(false);
        if (auto* w = dynamic_cast<QWidget*>(gw_reservations))
            o.reservationsEnabled = w->isEnabled();
        openings.push_back(o);
    }
    int close() override {
        if (gw_reservations)
            gw_reservations->setWindowEnabled(true);
        gs_current_window = QStringLiteral("w_reservations");
        return 0;
    }

private:
    QString name_;
};

class StandinWindows {
public:
    explicit StandinWindows(const QStringList& names) {
        StandinWindow::openings.clear();
        // A parameter left from an earlier opening is not this one's.
        rt::message.clear();
        for (const QString& name : names) {
            real_.insert(name, rt::WindowRegistry::factory(name));
            rt::WindowRegistry::add(name, [name] { return new StandinWindow(name); });
        }
    }
    ~StandinWindows() {
        // A class that was not built opens nothing again.
        for (auto it = real_.cbegin(); it != real_.cend(); ++it)
            rt::WindowRegistry::add(
                it.key(),
                it.value() ? it.value() : [] { return static_cast<rt::Window*>(nullptr); });
    }

private:
    QHash<QString, rt::WindowFactory> real_;
};
