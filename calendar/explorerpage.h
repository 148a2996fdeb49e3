#pragma once

#include "calendar/calendarsettings.h"

#include <QWidget>

class QCheckBox;
class QLabel;

// The Options sheet's Explorer page: which of the Start menu item, the desktop icon and
// the start-up item to create or remove. The choice is held in the working copy's
// PendingShortcutActions and carried out after the sheet's OK.
class ExplorerPage : public QWidget {
    Q_OBJECT
public:
    explicit ExplorerPage(QWidget* parent = nullptr);
    // Texts with the program's name; per kind, the create box while the entry is
    // missing, the remove box while it is there, checked as the flags say.
    void Fill(const CalendarSettings& work);
    // Each flag from its box (a disabled box is unchecked). Never fails.
    void Read(CalendarSettings& work) const;
    QCheckBox* box(int id) const;
    QLabel* text(int id) const;
};

// Creates the entries asked for, then removes those asked for, each kind in order
// (Start menu, desktop, start-up), and clears the six flags. Failures have shown their
// own messages.
void ApplyShortcutActions(QWidget* owner, CalendarSettings& s);
