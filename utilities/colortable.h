#pragma once

#include <QString>

// Stores a window's background colour in color_tb under `windowName`: the first store
// of a name inserts its row, later ones update it. Ends in COMMIT, or in ROLLBACK after
// "WARNING! - SQL ERROR on Color Table Update" with the database's text. Returns 0 when
// committed, 1 after an error.
int f_store_window_color(const QString& windowName, long color);
