#pragma once

// Enables or disables the inventory hub, when it is open: each inventory window keeps
// it disabled while it is open itself.
void f_enable_inventory_hub(bool enabled);

class QString;
class QWidget;
namespace rt {
class Decimal;
}

// Whether the tables an entry refers to hold rows: the suppliers, the items and, for a
// use, the purchases. 1 after the message naming the set-up windows still empty, else 0.
int f_inventory_setup_check(bool purchasesToo);

// The mode notice of an entry window: white on red while an entry is open, black on
// lavender otherwise.
void f_set_entry_notice(QWidget* notice, const QString& text, bool entry);

// A number read from a list as the long it is kept in: the fraction cut off, 0 for null.
long f_whole_number(const rt::Decimal& d);
