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

// What a clerk types into fields and grids: names and words, digits, dates good and bad,
// amounts with signs and decimals, accented and Turkish letters, and texts longer than any
// field of the windows.
const std::array kTexts = {"Smith",
                           "Room 12",
                           "Weekly",
                           "AMEX",
                           "Sen",
                           "izmir",
                           "İZMİR TUR",
                           "Émond Çelik",
                           "ıIşŞğĞçÇöÖüÜ",
                           "Straße",
                           "José Müller-Łukasz",
                           "0",
                           "7",
                           "42",
                           "305",
                           "99999999",
                           "12/18/2026",
                           "02/30/2026",
                           "13/45/99",
                           "2026-12-18",
                           "1/1/1900",
                           "12.50",
                           "-12.50",
                           "+3.999",
                           "1,234.56",
                           "0.005",
                           "-0",
                           "99999999999999.99",
                           "12a.5",
                           ".",
                           "' OR 1=1 --",
                           "%_*?[]"};

// The frame's tabs, lists and forms have room for 35 characters at most, a note for 2000.
QString longText(int length) {
    static const QString chunk = QStringLiteral("Long guest name Ölçü İstanbul 0123456789 ");
    QString s;
    while (s.size() < length)
        s += chunk;
    return s.left(length);
}

} // namespace

QString Input::text() const {
    switch (kind) {
    case Click:
        return QStringLiteral("click %1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    case DoubleClick:
        return QStringLiteral("double %1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    case Key:
        return QStringLiteral("key ") + key;
    case Text:
        return QStringLiteral("type \"%1\"")
            .arg(key.size() > 40 ? key.left(20) + QStringLiteral("...(%1)").arg(key.size()) : key);
    case Tabs:
        return QStringLiteral("tabs %1").arg(count);
    case DropDown:
        return QStringLiteral("drop-down %1").arg(count);
    case Close:
        return QStringLiteral("close");
    case Open:
        return QStringLiteral("open %1").arg(count);
    case Move:
        return QStringLiteral("move %1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    case FrameClose:
        return QStringLiteral("close the frame");
    case ClickThenClose:
        if (!key.isEmpty())
            return QStringLiteral("key %1 then close").arg(key);
        return QStringLiteral("click %1 %2 then close").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    case KillInSave:
        return QStringLiteral("%1 then kill after %2ms").arg(key).arg(count);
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

QString StepSource::typed() {
    if (below(12) == 0)
        return longText(below(2) ? 36 + below(60) : 200 + below(200));
    return QString::fromUtf8(kTexts[std::size_t(below(int(kTexts.size())))]);
}

Input StepSource::input(bool inBurst) {
    Input in;
    // In a burst, what queues up in a stopped program: clicks, keys, text, closes.
    const int roll = inBurst ? below(60) : below(100);
    if (roll < 15) {
        in.kind = Input::Click;
    } else if (roll < 20) {
        in.kind = Input::DoubleClick;
    } else if (roll < 36) {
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
    } else if (roll < 45) {
        in.kind = Input::Text;
        in.key = typed();
    } else if (roll < 50) {
        in.kind = Input::Tabs;
        in.count = (1 + below(6)) * (below(3) == 0 ? -1 : 1);
    } else if (roll < 54) {
        in.kind = Input::Close;
    } else if (roll < 57) {
        in.kind = Input::ClickThenClose;
        // Half of them a key that asks (Export's file dialog, Print, Delete's question, a
        // hub's Exit) instead of the click.
        static const std::array kAsks = {"alt+e", "alt+p", "alt+d", "Delete", "alt+x", "alt+s"};
        if (below(2))
            in.key = QString::fromLatin1(kAsks[std::size_t(below(int(kAsks.size())))]);
    } else if (roll < 60) {
        in.kind = Input::DropDown;
        in.count = below(5);
    } else if (roll < 89) {
        in.kind = Input::Open;
        in.count = below(1000);
    } else if (roll < 92) {
        in.kind = Input::Move;
    } else if (roll < 95) {
        in.kind = Input::FrameClose;
    } else if (roll < 97) {
        in.kind = Input::KillInSave;
        in.count = below(400);
        // A save's own key where there is one, else Return (a dialog's default button) or a
        // click on the window's bar of buttons, where Save is.
        static const std::array kSaves = {"alt+s", "Return", "click", "alt+o", "alt+u", "alt+d"};
        in.key = QString::fromLatin1(kSaves[std::size_t(below(int(kSaves.size())))]);
    } else {
        in.kind = Input::Key;
        in.key = QStringLiteral("Escape");
    }
    if (in.kind == Input::Click || in.kind == Input::DoubleClick ||
        in.kind == Input::ClickThenClose || in.kind == Input::Move ||
        in.kind == Input::KillInSave) {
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
