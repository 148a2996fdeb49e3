/*
 * Shows the fixed holidays, floating holidays and monthly events on three tabs and lets the user
 * add, change, remove and sort them. All list edits go to a working copy, work_, and row i of a
 * page's list always stands for slot i of its array, so each operation has to change both
 * together. The entry dialogs get the live settings as context but edit records meant for the
 * copy. EditHolidaysAndEvents runs the sheet and, after OK, puts the copy in place of the live
 * settings and saves it.
 */
#include "calendar/holidayssheet.h"

#include "calendar/fixedholidaydialog.h"
#include "calendar/floatingholidaydialog.h"
#include "calendar/monthlyeventdialog.h"
#include "calendar/settingsstore.h"
#include "calendar/util/filehelpers.h"
#include "calendar/util/help.h"
#include "calendar/util/messages.h"
#include "calendar/util/splash.h"
#include "calendar/util/windowplace.h"
#include "runtime/builtins.h"
#include "runtime/ui/typeahead.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// An index outside the array gives "?", so a damaged record still gets a readable row.
QString nameOf(const std::array<QString, 12>& names, int i) {
    return i >= 0 && i < 12 ? names[size_t(i)] : QStringLiteral("?");
}
QString dayName(const std::array<QString, 7>& names, int i) {
    return i >= 0 && i < 7 ? names[size_t(i)] : QStringLiteral("?");
}

// Nth 1 to 5 are counted occurrences and 6 is the last one. 0 gives an empty word and anything
// else "?".
QString occurrenceWord(int nth) {
    static const char* const words[7] = {"", "1st", "2nd", "3rd", "4th", "5th", "Last"};
    return nth >= 0 && nth <= 6 ? QString::fromLatin1(words[nth]) : QStringLiteral("?");
}

// The last digit picks the ending, except for 11, 12 and 13: 22 gives "22nd", but 12 stays "12th".
// A day outside 1 to 31 gives an empty text.
QString ordinal(int day) {
    if (day < 1 || day > 31)
        return {};
    const char* suffix = "th";
    if (day % 10 == 1 && day != 11)
        suffix = "st";
    else if (day % 10 == 2 && day != 12)
        suffix = "nd";
    else if (day % 10 == 3 && day != 13)
        suffix = "rd";
    return QString::number(day) + QLatin1String(suffix);
}

// Sorts only the used slots at the front, so the empty ones stay behind them. `less` must be a
// strict order, false for equal entries, as std::sort requires; entries that compare equal may
// change places.
template <typename T, typename Less>
void sortSlots(std::array<T, kListCapacity>& list, int count, Less less) {
    std::sort(list.begin(), list.begin() + std::clamp(count, 0, kListCapacity), less);
}

// Moves the later entries up by one and empties the last slot, so the used slots stay without
// gaps. With 3 entries and `at` 1, slot 2 moves to slot 1 and the count becomes 2. `at` must be a
// used slot; there is no test here.
template <typename T> void removeSlot(std::array<T, kListCapacity>& list, int& count, int at) {
    std::move(list.begin() + at + 1, list.end(), list.begin() + at);
    list.back() = T();
    --count;
}

} // namespace

// Year 0 marks an annual holiday and is left out. With English names, day 4 and month 6 give
// "04-July", and with year 2030 "04-July-2030".
QString FixedHolidayDateText(const FixedHoliday& h, const CalendarSettings& n) {
    if (h.Year == 0)
        return FormatText(QStringLiteral("%02u-%s"), {h.Day, nameOf(n.MonthNames, h.Month)});
    return FormatText(QStringLiteral("%02u-%s-%04u"),
                      {h.Day, nameOf(n.MonthNames, h.Month), h.Year});
}

QString FloatingHolidayText(const FloatingHoliday& h, const CalendarSettings& n) {
    return FormatText(QStringLiteral("%s - %s %s in %s"),
                      {h.Event, occurrenceWord(h.Nth), dayName(n.WeekdayNames, h.Weekday),
                       nameOf(n.MonthNames, h.Month)});
}

// A Type other than 0 means a day of the month, where kLastDayOfMonth has its own wording; Type 0
// means a weekday such as the 2nd Monday. Only the fields of the chosen form are used.
QString MonthlyEventText(const MonthlyEvent& e, const CalendarSettings& n) {
    if (e.Type != 0) {
        if (e.Day == kLastDayOfMonth)
            return FormatText(QStringLiteral("%s - Last day of the Month"), {e.Event});
        return FormatText(QStringLiteral("%s - %s of the Month"), {e.Event, ordinal(e.Day)});
    }
    return FormatText(QStringLiteral("%s - %s %s"),
                      {e.Event, occurrenceWord(e.Nth), dayName(n.WeekdayNames, e.Weekday)});
}

// live_ refers to the caller's settings, which must outlive the sheet; work_ is the copy that the
// pages show and change.
HolidaysSheet::HolidaysSheet(QWidget* owner, CalendarSettings& live, int startPage)
    : QDialog(owner), live_(live), work_(live), tabs_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("Holidays & Events"));
    // The tabs must be added in the order of the page constants, because the tab index is used
    // directly as the page number by the help button and by FillListPage.
    tabs_->addTab(makePage(FixedPage, QStringLiteral("Use this window to specify fixed holidays "
                                                     "and special events that you would like "
                                                     "to appear on monthly pages of Kalvenor.")),
                  QStringLiteral("Holidays"));
    tabs_->addTab(
        makePage(FloatingPage, QStringLiteral("Use this window to specify floating holidays and "
                                              "special events that you would like to appear on "
                                              "monthly pages of Kalvenor.")),
        QStringLiteral("Floating Holidays"));
    tabs_->addTab(makePage(MonthlyPage,
                           QStringLiteral("Use this window to specify reoccurring monthly events "
                                          "that you would like to appear on the pages of "
                                          "Kalvenor.")),
                  QStringLiteral("Monthly Events"));
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    // The pages' topics: 540 holidays, 545 floating holidays, 550 monthly events.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpTopic(this, 540 + 5 * tabs_->currentIndex()); });
    // The place is stored in work_ before the sheet closes, so it goes back with the copy after OK
    // and is dropped on Cancel.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        GetWindowPlace(this, work_.Places[PlaceEvents]);
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &HolidaysSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    for (int p = 0; p < 3; ++p)
        FillListPage(p);
    // Set before the signal below is connected, so choosing the start page does not record or
    // restore a place. An unknown page falls back to the first.
    tabs_->setCurrentIndex(startPage >= 0 && startPage <= 2 ? startPage : 0);
    // Each page change records the sheet's place and restores it (centred while windows
    // are not retained).
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int p) {
        GetWindowPlace(this, work_.Places[PlaceEvents]);
        FillListPage(p);
        RestoreDialogPlace(this, work_.Places[PlaceEvents]);
    });
    // Gives a starting size before the stored place is applied.
    resize(560, 380);
    RestoreDialogPlace(this, work_.Places[PlaceEvents]);
}

// Creates the widgets of one tab and keeps them in pages_[kind], so it has to run for a page
// before FillListPage or any other method uses it. The handlers capture `kind` and so act on their
// own page.
QWidget* HolidaysSheet::makePage(int kind, const QString& explanation) {
    auto* page = new QWidget(this);
    Page& pg = pages_[size_t(kind)];
    pg.list = new QTreeWidget(page);
    pg.list->setObjectName(QStringLiteral("101"));
    pg.list->setRootIsDecorated(false);
    pg.list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (kind == FixedPage) {
        pg.list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Event")});
        pg.list->setColumnWidth(0, 110);
    } else {
        pg.list->setHeaderLabels({QStringLiteral("Event")});
    }
    // Without this the header would not report clicks, and SortListEntries would not be reached.
    pg.list->header()->setSectionsClickable(true);
    pg.add = new QPushButton(QStringLiteral("&Add"), page);
    pg.modify = new QPushButton(QStringLiteral("&Modify"), page);
    pg.remove = new QPushButton(QStringLiteral("&Remove"), page);
    connect(pg.add, &QPushButton::clicked, this, [this, kind] { AddListEntry(kind); });
    connect(pg.modify, &QPushButton::clicked, this, [this, kind] { ModifyListEntry(kind); });
    connect(pg.remove, &QPushButton::clicked, this, [this, kind] { RemoveListEntry(kind); });
    connect(pg.list, &QTreeWidget::itemSelectionChanged, this,
            [this, kind] { UpdateListButtons(kind); });
    connect(pg.list, &QTreeWidget::itemDoubleClicked, this,
            [this, kind] { ModifyListEntry(kind); });
    connect(pg.list->header(), &QHeaderView::sectionClicked, this,
            [this, kind](int column) { SortListEntries(kind, column); });

    auto* text = new QLabel(explanation, page);
    text->setWordWrap(true);
    auto* side = new QVBoxLayout;
    side->addWidget(pg.add);
    side->addWidget(pg.modify);
    side->addWidget(pg.remove);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(pg.list);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addLayout(row);
    return page;
}

// The stored count is limited to the array size, so loops and row lookups that use it stay within
// the slots.
int HolidaysSheet::count(int page) const {
    const int c = page == FixedPage      ? work_.FixedCount
                  : page == FloatingPage ? work_.FloatingCount
                                         : work_.MonthlyCount;
    return std::clamp(c, 0, kListCapacity);
}

// Two texts for fixed holidays and one for the others, matching the header labels set in makePage.
// The caller must pass a used slot.
QStringList HolidaysSheet::rowTexts(int page, int i) const {
    if (page == FixedPage)
        return {FixedHolidayDateText(work_.Fixed[size_t(i)], work_), work_.Fixed[size_t(i)].Event};
    if (page == FloatingPage)
        return {FloatingHolidayText(work_.Floating[size_t(i)], work_)};
    return {MonthlyEventText(work_.Monthly[size_t(i)], work_)};
}

// Rebuilds all rows from work_ and leaves none selected, so Modify and Remove are disabled until
// the user picks an entry.
void HolidaysSheet::FillListPage(int page) {
    QTreeWidget* list = pages_[size_t(page)].list;
    list->clear();
    for (int i = 0; i < count(page); ++i)
        list->addTopLevelItem(new QTreeWidgetItem(rowTexts(page, i)));
    list->scrollToTop();
    list->clearSelection();
    list->setCurrentItem(nullptr);
    UpdateListButtons(page);
}

// Called after each change of rows or selection, since Add depends on free slots and the other two
// on a selected row.
void HolidaysSheet::UpdateListButtons(int page) {
    const Page& pg = pages_[size_t(page)];
    const bool selected = !pg.list->selectedItems().isEmpty();
    pg.add->setEnabled(count(page) < kListCapacity);
    pg.modify->setEnabled(selected);
    pg.remove->setEnabled(selected);
}

// Gives -1 when nothing is selected or when the row has no used slot behind it, so callers need to
// test only for a negative value.
int HolidaysSheet::selectedRow(int page) const {
    const QTreeWidget* list = pages_[size_t(page)].list;
    const int row = list->selectedItems().isEmpty()
                        ? -1
                        : list->indexOfTopLevelItem(list->selectedItems().constFirst());
    return row < count(page) ? row : -1;
}

// A row outside the list, such as -1 for an empty one, clears the selection instead.
void HolidaysSheet::selectRow(int page, int row) {
    QTreeWidget* list = pages_[size_t(page)].list;
    if (row < 0 || row >= list->topLevelItemCount()) {
        list->clearSelection();
    } else {
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->setCurrentItem(item);
        item->setSelected(true);
        list->scrollToItem(item);
    }
    UpdateListButtons(page);
}

// Proposes an entry based on today's date and lets the user edit it. It reaches work_ only after
// OK, so Cancel leaves both the array and the list alone.
void HolidaysSheet::AddListEntry(int page) {
    if (count(page) >= kListCapacity)
        return;
    const QDate today = rt::today();
    // Qt counts Monday as 1 to Sunday as 7, while the settings count from Sunday as 0: Sunday
    // gives 7 % 7 = 0 and Monday stays 1.
    const int weekday = today.dayOfWeek() % 7;
    bool added = false;
    if (page == FixedPage) {
        FixedHoliday h{today.day(), today.month() - 1, 0, QString()};
        // The append runs only after the dialog was accepted, and its own result counts too, so no
        // row is added for an entry that was not stored.
        added = EditFixedHoliday(this, live_, h, 0) && AppendFixedHoliday(work_, h);
    } else if (page == FloatingPage) {
        FloatingHoliday h{1, weekday, today.month() - 1, QString()};
        added = EditFloatingHoliday(this, live_, h, 0) && AppendFloatingHoliday(work_, h);
    } else {
        MonthlyEvent e{1, today.day(), 1, weekday, QString()};
        added = EditMonthlyEvent(this, live_, e, 0) && AppendMonthlyEvent(work_, e);
    }
    if (!added)
        return;
    // Relies on the append having used the slot right after the former last entry.
    const int row = count(page) - 1;
    pages_[size_t(page)].list->addTopLevelItem(new QTreeWidgetItem(rowTexts(page, row)));
    selectRow(page, row);
}

// The dialog gets the slot in work_ itself, so after OK the array is already up to date and only
// the row's text has to follow. The entry keeps its position even if a new name or date would sort
// elsewhere.
void HolidaysSheet::ModifyListEntry(int page) {
    QTreeWidget* list = pages_[size_t(page)].list;
    const int row = selectedRow(page);
    if (row < 0)
        return;
    bool changed = false;
    if (page == FixedPage)
        changed = EditFixedHoliday(this, live_, work_.Fixed[size_t(row)], 1);
    else if (page == FloatingPage)
        changed = EditFloatingHoliday(this, live_, work_.Floating[size_t(row)], 1);
    else
        changed = EditMonthlyEvent(this, live_, work_.Monthly[size_t(row)], 1);
    if (!changed)
        return;
    const QStringList texts = rowTexts(page, row);
    for (int c = 0; c < texts.size(); ++c)
        list->topLevelItem(row)->setText(c, texts[c]);
    UpdateListButtons(page);
}

// Asks first, naming the entry, and then removes row and slot at the same index so that the two
// stay in step.
void HolidaysSheet::RemoveListEntry(int page) {
    QTreeWidget* list = pages_[size_t(page)].list;
    const int row = selectedRow(page);
    if (row < 0)
        return;
    int yes = 0;
    if (page == FixedPage)
        yes = AskStringQuestion(this, 1, 3000, 3001,
                                {FixedHolidayDateText(work_.Fixed[size_t(row)], work_),
                                 work_.Fixed[size_t(row)].Event});
    else if (page == FloatingPage)
        yes = AskStringQuestion(this, 1, 4000, 4001, {work_.Floating[size_t(row)].Event});
    else
        yes = AskStringQuestion(this, 1, 5000, 5001, {work_.Monthly[size_t(row)].Event});
    if (!yes)
        return;
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeTopLevelItem(row);
    if (page == FixedPage)
        removeSlot(work_.Fixed, work_.FixedCount, row);
    else if (page == FloatingPage)
        removeSlot(work_.Floating, work_.FloatingCount, row);
    else
        removeSlot(work_.Monthly, work_.MonthlyCount, row);
    // The next entry moves into the gap and is selected. After removing row 2 of 3, min(2, 1)
    // selects row 1; after removing the only entry, min(0, -1) gives -1 and clears the selection.
    selectRow(page, std::min(row, list->topLevelItemCount() - 1));
}

// Sorts the array itself and not just the view, so the new order is saved with OK. Only the first
// column of the fixed page sorts by date; any other click sorts by name, ignoring case and
// following the user's locale.
void HolidaysSheet::SortListEntries(int page, int column) {
    auto byName = [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.Event.toLower(), b.Event.toLower()) < 0;
    };
    if (page == FixedPage && column == 0)
        sortSlots(work_.Fixed, work_.FixedCount, [](const FixedHoliday& a, const FixedHoliday& b) {
            return CompareFixedHolidayDates(a, b) < 0;
        });
    else if (page == FixedPage)
        sortSlots(work_.Fixed, work_.FixedCount, byName);
    else if (page == FloatingPage)
        sortSlots(work_.Floating, work_.FloatingCount, byName);
    else
        sortSlots(work_.Monthly, work_.MonthlyCount, byName);
    QTreeWidget* list = pages_[size_t(page)].list;
    // The rows stay in place and only their texts are rewritten from the sorted slots.
    for (int i = 0; i < count(page) && i < list->topLevelItemCount(); ++i) {
        const QStringList texts = rowTexts(page, i);
        for (int c = 0; c < texts.size(); ++c)
            list->topLevelItem(i)->setText(c, texts[c]);
    }
    selectRow(page, count(page) > 0 ? 0 : -1);
}

// Returns 1 after OK, with the settings saved and the owner redrawn, and 0 after Cancel, when the
// edited lists are dropped.
int EditHolidaysAndEvents(QWidget* owner, CalendarSettings& live, int startPage) {
    CloseSplash();
    HolidaysSheet sheet(owner, live, startPage);
    if (rt::execDialog(sheet) != QDialog::Accepted)
        return 0;
    // The entry dialogs work with `live` while the sheet is open, so the editor's place there may
    // be newer than the one in the sheet's copy. It is kept aside here and put back after the copy
    // has replaced everything else.
    const WindowPlace editor = live.Places[PlaceEditor];
    live = sheet.working();
    live.Places[PlaceEditor] = editor;
    SaveSettings(live);
    if (owner)
        owner->update();
    return 1;
}
