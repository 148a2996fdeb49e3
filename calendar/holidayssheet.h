#pragma once

#include "calendar/calendarsettings.h"

#include <QDialog>
#include <array>

class QPushButton;
class QTabWidget;
class QTreeWidget;

// The "Holidays & Events" sheet: the three lists on three pages, each with Add, Modify
// and Remove, sorted by a click on a column. It works on a copy of the settings: OK
// commits it (all but the edit dialogs' own place, which they keep in the live record),
// Cancel drops it.
class HolidaysSheet : public QDialog {
    Q_OBJECT
public:
    enum PageKind { FixedPage, FloatingPage, MonthlyPage };

    HolidaysSheet(QWidget* owner, CalendarSettings& live, int startPage);
    const CalendarSettings& working() const { return work_; }
    QTabWidget* tabs() const { return tabs_; }
    QTreeWidget* list(int page) const { return pages_[size_t(page)].list; }
    QPushButton* addButton(int page) const { return pages_[size_t(page)].add; }
    QPushButton* modifyButton(int page) const { return pages_[size_t(page)].modify; }
    QPushButton* removeButton(int page) const { return pages_[size_t(page)].remove; }

    void AddListEntry(int page);
    void ModifyListEntry(int page);
    void RemoveListEntry(int page);
    void SortListEntries(int page, int column);
    void FillListPage(int page);
    void UpdateListButtons(int page);

private:
    struct Page {
        QTreeWidget* list = nullptr;
        QPushButton* add = nullptr;
        QPushButton* modify = nullptr;
        QPushButton* remove = nullptr;
    };
    QWidget* makePage(int kind, const QString& explanation);
    int count(int page) const;
    QStringList rowTexts(int page, int index) const;
    void selectRow(int page, int row);
    // The selected row of a page, -1 when none.
    int selectedRow(int page) const;

    CalendarSettings& live_;
    CalendarSettings work_;
    QTabWidget* tabs_;
    std::array<Page, 3> pages_{};
};

// 1 after OK (committed, saved, owner redrawn); 0 after Cancel.
int EditHolidaysAndEvents(QWidget* owner, CalendarSettings& live, int startPage);

// Row texts of the lists, with the user's month and weekday names.
QString FixedHolidayDateText(const FixedHoliday& h, const CalendarSettings& names);
QString FloatingHolidayText(const FloatingHoliday& h, const CalendarSettings& names);
QString MonthlyEventText(const MonthlyEvent& e, const CalendarSettings& names);
