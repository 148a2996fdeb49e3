#pragma once

#include "calendar/calendarsettings.h"

namespace rt {
class ProfileDocument;
}

// The settings store: lodvane-calendar.ini in the data folder, read once at start-up
// and written whole, through a temporary file, after every kept change and at exit.
// No file means a first run, which puts the default lists in and saves.

// 1, or on a first run the result of the save that ends it.
int LoadSettings(CalendarSettings& s);
// 1; 0 after a box naming the file and the reason when it cannot be written.
int SaveSettings(const CalendarSettings& s);

// Store sections of the places, in the record's order.
QString PlaceSection(int place);

// Reading the lists and names out of a profile document into the record, with every value
// checked against its range. What is out of range is left out and named in `setAside`.
// Shared by the settings store and the events file.
struct ListSections {
    QString fixed, floating, monthly;                // list sections holding "Count"
    QString fixedEntry, floatingEntry, monthlyEntry; // entry section formats ("...-%03d")
    QString monthlyTypeKey;                          // "Type" or "Fixed"
};
void ReadLists(const rt::ProfileDocument& doc, const ListSections& sections, CalendarSettings& s,
               QStringList& setAside);
void WriteLists(rt::ProfileDocument& doc, const ListSections& sections, const CalendarSettings& s);
