#include "tests/stress/steps.h"

#include <QStringList>
#include <array>

namespace {

// Keys the windows take: answers, moves, the frame's letters, buttons' Alt keys, help.
const std::array kKeys = {"Return",    "Escape", "Tab",      "shift+Tab",   "space",  "Up",
                          "Down",      "Left",   "Right",    "y",           "n",      "Page_Up",
                          "Page_Down", "Home",   "End",      "BackSpace",   "Delete", "F1",
                          "F10",       "ctrl+a", "ctrl+Tab", "ctrl+q",      "ctrl+w", "KP_Enter",
                          "slash",     "period", "minus",    "shift+Return"};

// The frame's keys: its letters open its windows, Alt+N the calendar, Alt+E the e-mail, H
// help, and the buttons' own Alt keys.
const std::array kFrameKeys = {"s",     "i",     "r",     "c",     "p",     "a",
                               "b",     "k",     "o",     "f",     "h",     "alt+n",
                               "alt+e", "alt+r", "alt+k", "alt+o", "alt+s", "alt+c",
                               "alt+p", "alt+b", "alt+a", "alt+f", "alt+i"};

// The frame's menus and how many items each has.
const std::array kMenuItems = {12, 1, 5, 7};

// Where the reservations window has its tabs, its buttons, its bar of buttons and its
// list, in the window's layout units (3657 by 2400): x from, x to, y.
struct Spot {
    int x0, x1, y;
};
const std::array<Spot, 9> kSpots{{
    {40, 2500, 80},     // the tabs
    {2693, 3443, 1246}, // Send Confirmation
    {2693, 3443, 1390}, // Guest Statement
    {2693, 3443, 1534}, // Guest Check Out
    {2693, 3443, 1678}, // Guest Reports
    {2921, 3209, 1030}, // Search
    {69, 1898, 1946},   // the bar's buttons
    {100, 2400, 400},   // the list's rows
    {100, 2400, 900},
}};

} // namespace

QString Input::text() const {
    switch (kind) {
    case Click:
        return QStringLiteral("click %1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    case DoubleClick:
        return QStringLiteral("double %1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    case Key:
        return QStringLiteral("key ") + key;
    case Close:
        return QStringLiteral("close");
    case FrameKey:
        return QStringLiteral("frame ") + key;
    case FrameMenu:
        return QStringLiteral("menu %1 %2").arg(menu).arg(item);
    case ReservationsSpot:
        return QStringLiteral("reservations %1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    }
    return QString();
}

QString Step::text() const {
    QStringList parts;
    for (const Input& i : inputs)
        parts << i.text();
    const QString pause = QStringLiteral("+%1ms ").arg(pauseMs);
    if (burst)
        return pause + QStringLiteral("burst [") + parts.join(QStringLiteral("; ")) +
               QLatin1Char(']');
    return pause + parts.join(QStringLiteral("; "));
}

Input StepSource::input(bool inBurst) {
    Input in;
    const int roll = below(100);
    if (roll < 30) {
        in.kind = Input::Click;
    } else if (roll < 36) {
        in.kind = Input::DoubleClick;
    } else if (roll < 76 || (inBurst && roll < 95)) {
        in.kind = Input::Key;
        // Half the keys from the table, the rest letters, digits and Alt with a letter.
        const int which = below(4);
        if (which < 2) {
            in.key = QString::fromLatin1(kKeys[std::size_t(below(int(kKeys.size())))]);
        } else if (which == 2) {
            const int k = below(36);
            in.key = k < 26 ? QString(QChar('a' + k)) : QString(QChar('0' + k - 26));
        } else {
            in.key = QStringLiteral("alt+") + QChar('a' + below(26));
        }
    } else if (roll < 81 || inBurst) {
        in.kind = Input::Close;
    } else if (roll < 90) {
        in.kind = Input::FrameKey;
        in.key = QString::fromLatin1(kFrameKeys[std::size_t(below(int(kFrameKeys.size())))]);
    } else if (roll < 94) {
        in.kind = Input::FrameMenu;
        in.menu = below(int(kMenuItems.size()));
        // Not the frame's Exit, the last of its first menu: the run ends with it.
        in.item = below(kMenuItems[std::size_t(in.menu)] - (in.menu == 0 ? 1 : 0));
    } else {
        in.kind = Input::ReservationsSpot;
        const Spot& s = kSpots[std::size_t(below(int(kSpots.size())))];
        in.x = (s.x0 + fraction() * (s.x1 - s.x0)) / 3657.0;
        in.y = s.y / 2400.0;
    }
    if (in.kind == Input::Click || in.kind == Input::DoubleClick) {
        in.x = fraction();
        in.y = fraction();
    }
    return in;
}

Step StepSource::next() {
    static constexpr std::array kPauses = {0, 10, 40, 100, 250, 600};
    Step s;
    s.pauseMs = kPauses[std::size_t(below(int(kPauses.size())))];
    s.burst = below(100) < 8;
    const int count = s.burst ? 5 + below(26) : 1;
    for (int i = 0; i < count; ++i)
        s.inputs.push_back(input(s.burst));
    return s;
}
