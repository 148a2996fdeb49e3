// What both sides of the one-click test share: the clerk's side (one_click_test.cpp) starts the
// program's side (one_click_desk_test.cpp) in a process of its own and reads what it says.
#pragma once

#include <QString>
#include <QStringList>

namespace one_click {

// The environment that tells the child it is the desk, its set-up and what the clerk types.
inline const char* const kDesk = "LODVANE_ONE_CLICK_DESK";
inline const char* const kCase = "LODVANE_ONE_CLICK_CASE";
inline const char* const kTyped = "LODVANE_ONE_CLICK_TYPED";
// What begins each line the desk says.
inline const QString kSaid = QStringLiteral("desk: ");

inline QStringList words(const QString& s) {
    return s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace one_click
