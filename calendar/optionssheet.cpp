/*
 * Edits the program's settings in a tabbed dialog that works on a copy, so Cancel leaves the live
 * settings as they were. A page is filled from the copy when it comes up and read back into it
 * when the user leaves; a read that fails keeps the user on that page. OK reads the current page
 * and then the other pages that were shown. Only after that does OpenOptionsSheet put the copy in
 * place of the live settings, save them and refresh what depends on them.
 */
#include "calendar/optionssheet.h"

#include "calendar/calendarprogram.h"
#include "calendar/commands.h"
#include "calendar/explorerpage.h"
#include "calendar/monthwindow.h"
#include "calendar/settingsstore.h"
#include "calendar/util/help.h"
#include "calendar/util/messages.h"
#include "calendar/util/pictures.h"
#include "calendar/util/splash.h"
#include "calendar/util/windowplace.h"
#include "calendar/versionpage.h"
#include "calendar/worldclockswindow.h"
#include "runtime/ui/typeahead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Ties a check box to its setting through a pointer to member, so fill() and read() need one loop
// for all the boxes. The id becomes the object name by which box() finds the widget again.
struct FlagBox {
    int id;
    const char* text;
    int CalendarSettings::*flag;
};

// The order here is the order on the page. A new option needs a row with an id no other check box
// on the sheet uses; filling and reading then follow by themselves.
const FlagBox kFlagBoxes[] = {
    {110, "&Place Icon in Taskbar Tray", &CalendarSettings::TaskTray},
    {120, "&Minimize Program Icon at Startup", &CalendarSettings::Minimize},
    {170, "&Show Tool Ribbon Tips", &CalendarSettings::Tips},
    {160, "&Use New Windows 9x/NT Button Style", &CalendarSettings::FlatStyle},
    {130, "&Retain Window Sizes and Positions", &CalendarSettings::SaveWindows},
    {140, "&Confirm Program Exit", &CalendarSettings::Confirm},
    {200, "&Weeks Start on Monday", &CalendarSettings::EuroWeek},
    {150, "Sounds with Warning &Dialog Boxes", &CalendarSettings::Sounds},
};

QLabel* Text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Leading blanks and a sign, then digits up to the first other character; no digits
// give 0. A number too long for the offsets is out of range, never wrapped.
qint64 LeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    // The sign is stepped over whichever it is, and only a minus makes the result negative.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 v = 0;
    // The limit is applied at each digit, so v * 10 never passes ten million and even 255 digits
    // cannot overflow. "12x" gives 1, then 12, and stops at the x.
    for (; i < text.size() && text[i].isDigit(); ++i)
        v = std::min<qint64>(v * 10 + text[i].digitValue(), 1000000);
    return negative ? -v : v;
}

// A label whose "&" letter moves to its field.
QLabel* MnemonicLabel(const QString& text, QWidget* field) {
    // The label takes the field's parent, so the field must have been created with one.
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

// A page with the sheet's picture at its left, as the built pages have it.
QWidget* WithPicture(QWidget* page) {
    // Created without a parent, as addTab gives it one. The layout takes the page over, and the
    // stretch of 1 gives the page all the width the picture leaves.
    auto* framed = new QWidget;
    auto* row = new QHBoxLayout(framed);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(SheetPictureLabel(framed), 0, Qt::AlignTop);
    row->addWidget(page, 1);
    return framed;
}

} // namespace

OptionsSheet::OptionsSheet(QWidget* owner, const CalendarSettings& live, int startPage)
    : QDialog(owner), work_(live), tabs_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("Kalvenor Properties"));
    // The tabs must be added in the order of the page constants, because a tab's index is used
    // directly as the page number in fill(), read() and the help topics.
    tabs_->addTab(WithPicture(makeSettingsPage()), QStringLiteral("Settings"));
    tabs_->addTab(WithPicture(makeCalendarPage()), QStringLiteral("Calendar"));
    tabs_->addTab(WithPicture(makeClocksPage()), QStringLiteral("Clocks"));
    tabs_->addTab(WithPicture(makeHelpPage()), QStringLiteral(" Help"));
    explorer_ = new ExplorerPage;
    tabs_->addTab(explorer_, QStringLiteral("Explorer"));
    version_ = new VersionPage;
    tabs_->addTab(version_, QStringLiteral("Version"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    buttons->addButton(QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &OptionsSheet::ShowPageHelp);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // A start page outside 0 to PageCount - 1 falls back to the Settings page.
    const int start = startPage >= 0 && startPage < PageCount ? startPage : SettingsPage;
    tabs_->setCurrentIndex(start);
    // Called by hand because the signal is connected only on the next line. Relying on the signal
    // would not do for the first tab, which is current already and gives no change.
    pageChanged(start);
    connect(tabs_, &QTabWidget::currentChanged, this, &OptionsSheet::pageChanged);
}

QWidget* OptionsSheet::makeSettingsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Text(QStringLiteral("Use this window to specify Kalvenor program behavior. "
                                        "The settings you select will be saved and used each "
                                        "time the program is run."),
                         page),
                    0, 0, 1, 2);
    // Row 0 holds the introduction. The counter runs on past the boxes, since the note about the
    // tray can take a row of its own and move the rest down.
    int row = 1;
    for (const FlagBox& f : kFlagBoxes) {
        auto* b = new QCheckBox(QString::fromLatin1(f.text), page);
        b->setObjectName(QString::number(f.id));
        grid->addWidget(b, row++, 0, 1, 2);
        if (f.id == 110 && !MonthWindow::TrayAvailable()) {
            // The choice is kept for a desktop that has a tray; here it cannot act.
            auto* why = Text(QStringLiteral("This desktop has no taskbar tray: minimizing and "
                                            "closing act as with this option off."),
                             page);
            why->setObjectName(QStringLiteral("noTray"));
            grid->addWidget(why, row++, 0, 1, 2);
        }
    }
    // Both lists stay empty here; fill() puts in their entries.
    fontFace_ = new QComboBox(page);
    fontFace_->setObjectName(QStringLiteral("180"));
    fontSize_ = new QComboBox(page);
    fontSize_->setObjectName(QStringLiteral("190"));
    grid->addWidget(MnemonicLabel(QStringLiteral("&Font Name"), fontFace_), row, 0);
    grid->addWidget(fontFace_, row++, 1);
    grid->addWidget(MnemonicLabel(QStringLiteral("Si&ze"), fontSize_), row, 0);
    grid->addWidget(fontSize_, row++, 1);
    return page;
}

QWidget* OptionsSheet::makeCalendarPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Text(QStringLiteral("Use this window to define names for the days of the "
                                        "week and months of the year."),
                         page),
                    0, 0, 1, 6);
    // Index 0 is Sunday. The first row therefore takes 1 to 5, Monday to Friday, and the second
    // takes 6 and then 0.
    for (int d = 0; d < 7; ++d) {
        weekdays_[size_t(d)] = new QLineEdit(page);
        weekdays_[size_t(d)]->setObjectName(QString::number(101 + d));
        weekdays_[size_t(d)]->setMaxLength(3);
    }
    grid->addWidget(MnemonicLabel(QStringLiteral("Week &Days"), weekdays_[1]), 1, 0);
    for (int d = 1; d <= 5; ++d)
        grid->addWidget(weekdays_[size_t(d)], 1, d);
    grid->addWidget(MnemonicLabel(QStringLiteral("Week &Ends"), weekdays_[6]), 2, 0);
    grid->addWidget(weekdays_[6], 2, 1);
    grid->addWidget(weekdays_[0], 2, 2);
    auto* defaults = new QPushButton(QStringLiteral("Defaults"), page);
    defaults->setObjectName(QStringLiteral("5"));
    // Only the fields are reset. The names reach the working copy when the page is read, so Cancel
    // still drops them.
    connect(defaults, &QPushButton::clicked, this, &OptionsSheet::ResetCalendarNames);
    grid->addWidget(defaults, 2, 5);
    for (int m = 0; m < 12; ++m) {
        auto* field = new QLineEdit(page);
        field->setObjectName(QString::number(201 + m));
        field->setMaxLength(23);
        months_[size_t(m)] = field;
        // Two columns of six months: August, with m = 7, goes to column 3 and row 4.
        const int col = m < 6 ? 0 : 3;
        grid->addWidget(new QLabel(QString::number(m + 1), page), 3 + m % 6, col);
        grid->addWidget(field, 3 + m % 6, col + 1, 1, 2);
    }
    return page;
}

QWidget* OptionsSheet::makeClocksPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Text(QStringLiteral("Use this window to specify the time in up to four "
                                        "different cites around the world. Check the 'East' box "
                                        "for cities east of the Greenwich Meridian."),
                         page),
                    0, 0, 1, 7);
    auto* digits = new QRegularExpression(QStringLiteral("[0-9]*"));
    for (int c = 0; c < 4; ++c) {
        // The first city's fields are named 101 to 103 and its boxes 104 and 105, the second
        // city's start at 201. The weekday and month fields use some of the same names, so the
        // fields have to be reached through the member arrays and not by name.
        const int base = (c + 1) * 100;
        // Each city takes two rows: the third, with c = 2, has its name in row 5 and its hours and
        // minutes in row 6.
        const int row = 1 + 2 * c;
        auto& fields = cityFields_[size_t(c)];
        for (int f = 0; f < 3; ++f) {
            fields[size_t(f)] = new QLineEdit(page);
            fields[size_t(f)]->setObjectName(QString::number(base + 1 + f));
        }
        fields[0]->setMaxLength(23);
        for (int f = 1; f < 3; ++f) {
            fields[size_t(f)]->setMaxLength(255);
            // Admits digits only, but also an empty field, and sets no upper limit; the range is
            // checked in ReadClocksPage. The validator keeps its own copy of the expression, so
            // the one made above can be deleted at the end.
            fields[size_t(f)]->setValidator(new QRegularExpressionValidator(*digits, page));
        }
        // Index 0 is East and 1 is DST, although DST stands in the upper row. fill() and
        // ReadClocksPage rely on this order.
        auto& boxes = cityBoxes_[size_t(c)];
        boxes[0] = new QCheckBox(QStringLiteral("East"), page);
        boxes[0]->setObjectName(QString::number(base + 4));
        boxes[1] = new QCheckBox(QStringLiteral("DST"), page);
        boxes[1]->setObjectName(QString::number(base + 5));
        grid->addWidget(new QLabel(QStringLiteral("City %1").arg(c + 1), page), row, 0);
        grid->addWidget(fields[0], row, 1, 1, 4);
        grid->addWidget(boxes[1], row, 5);
        grid->addWidget(new QLabel(QStringLiteral("Hours"), page), row + 1, 1);
        grid->addWidget(fields[1], row + 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Minutes"), page), row + 1, 3);
        grid->addWidget(fields[2], row + 1, 4);
        grid->addWidget(boxes[0], row + 1, 5);
    }
    delete digits;
    return page;
}

// Plain text with nothing to edit, so fill() and read() have no case for this page.
QWidget* OptionsSheet::makeHelpPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const char* text :
         {"Kalvenor is a small MS Windows utility that will quickly display a monthly calendar.",
          "When Kalvenor is first run it will display the current month with today's date "
          "highlighted.",
          "To view months before or after the current month use the Left and Right arrow keys. "
          "To display the previous or next year use either the PgUp and PgDn keys or the Up "
          "and Down arrows.",
          "To quickly display a specific month and year use the Go To Month menu command.",
          "You can create and modify holidays by using the Edit menu or by right-clicking with "
          "your mouse on any date displayed on the current calendar.",
          "Press the [Help] button below to open the Kalvenor Help file for more information."})
        layout->addWidget(Text(QString::fromLatin1(text), page));
    layout->addStretch();
    return page;
}

// The search goes through all the nested pages. It gives null for an unknown id, which callers do
// not check, so only ids from kFlagBoxes should be passed.
QCheckBox* OptionsSheet::box(int id) const {
    return findChild<QCheckBox*>(QString::number(id));
}

QLineEdit* OptionsSheet::cityField(int city, int field) const {
    return cityFields_[size_t(city)][size_t(field)];
}

void OptionsSheet::ResetCalendarNames() {
    for (int d = 0; d < 7; ++d)
        weekdays_[size_t(d)]->setText(DefaultWeekdayAbbrev(d));
    for (int m = 0; m < 12; ++m)
        months_[size_t(m)]->setText(EnglishMonthName(m));
}

// Overwrites whatever the page's widgets hold with the working copy, so unread entries must be
// read before this runs.
void OptionsSheet::fill(int page) {
    switch (page) {
    case SettingsPage:
        for (const FlagBox& f : kFlagBoxes)
            box(f.id)->setChecked(work_.*f.flag != 0);
        // The page is filled again each time it comes up, so the old entries go first or they
        // would pile up. The setting is the index in the list: 0 is Small, 1 Medium, 2 Large. The
        // order of the entries must therefore stay.
        fontSize_->clear();
        fontSize_->addItems(
            {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        fontSize_->setCurrentIndex(work_.FontSize);
        fontFace_->clear();
        fontFace_->addItems({QStringLiteral("Arial"), QStringLiteral("Small Fonts")});
        fontFace_->setCurrentIndex(work_.FontFace);
        break;
    case CalendarPage:
        for (int d = 0; d < 7; ++d)
            weekdays_[size_t(d)]->setText(work_.WeekdayNames[size_t(d)]);
        for (int m = 0; m < 12; ++m)
            months_[size_t(m)]->setText(work_.MonthNames[size_t(m)]);
        break;
    case ClocksPage:
        for (int c = 0; c < 4; ++c) {
            const WorldClockCity& city = work_.Cities[size_t(c)];
            cityFields_[size_t(c)][0]->setText(city.Location.left(23));
            cityFields_[size_t(c)][1]->setText(QString::number(city.Hours));
            cityFields_[size_t(c)][2]->setText(QString::number(city.Minutes));
            cityBoxes_[size_t(c)][0]->setChecked(city.East != 0);
            cityBoxes_[size_t(c)][1]->setChecked(city.DST != 0);
        }
        break;
    case ExplorerSetupPage:
        explorer_->Fill(work_);
        break;
    case VersionInfoPage:
        version_->Fill(ProgramVersionResource());
        break;
    default:
        break;
    }
    // Uses the place that read() notes when a page is left, so the change of page works with the
    // sheet's latest position.
    RestoreDialogPlace(this, work_.Places[PlaceOptions]);
}

bool OptionsSheet::ReadClocksPage() {
    // Shows the message, puts the cursor in the faulty field with its text selected and returns
    // false, so that a check can end with this one call.
    auto refuse = [this](QLineEdit* field, int textId) {
        ShowStringMessage(this, 5010, textId);
        field->selectAll();
        field->setFocus();
        return false;
    };
    // Stops at the first bad field. What was accepted before it is already in the working copy,
    // which does not reach the live settings unless a later OK succeeds.
    for (int c = 0; c < 4; ++c) {
        WorldClockCity& city = work_.Cities[size_t(c)];
        const auto& fields = cityFields_[size_t(c)];
        const QString location = fields[0]->text().left(23);
        // Only an empty name is refused; blanks count as a name.
        if (location.isEmpty())
            return refuse(fields[0], 5011);
        city.Location = location;
        const qint64 hours = LeadingNumber(fields[1]->text().left(255));
        // 0 to 12 are accepted and 13 is refused. An emptied field reads as 0 and passes, and so
        // it does for the minutes, where 59 is the last value.
        if (hours < 0 || hours > 12)
            return refuse(fields[1], 5012);
        city.Hours = int(hours);
        const qint64 minutes = LeadingNumber(fields[2]->text().left(255));
        if (minutes < 0 || minutes > 59)
            return refuse(fields[2], 5013);
        city.Minutes = int(minutes);
        city.East = cityBoxes_[size_t(c)][0]->isChecked() ? 1 : 0;
        city.DST = cityBoxes_[size_t(c)][1]->isChecked() ? 1 : 0;
    }
    return true;
}

// Only the Clocks page can fail. In that case the sheet's place is not recorded either, since the
// user stays on the page.
bool OptionsSheet::read(int page) {
    switch (page) {
    case SettingsPage:
        for (const FlagBox& f : kFlagBoxes)
            work_.*f.flag = box(f.id)->isChecked() ? 1 : 0;
        work_.FontFace = fontFace_->currentIndex();
        work_.FontSize = fontSize_->currentIndex();
        break;
    case CalendarPage:
        for (int d = 0; d < 7; ++d)
            work_.WeekdayNames[size_t(d)] = weekdays_[size_t(d)]->text();
        for (int m = 0; m < 12; ++m)
            work_.MonthNames[size_t(m)] = months_[size_t(m)]->text();
        break;
    case ClocksPage:
        if (!ReadClocksPage())
            return false;
        break;
    case ExplorerSetupPage:
        explorer_->Read(work_);
        break;
    default:
        break;
    }
    GetWindowPlace(this, work_.Places[PlaceOptions]);
    return true;
}

void OptionsSheet::pageChanged(int page) {
    // The tab has already changed when the signal comes, so a failed read has to put the old one
    // back. With the signal let through, this method would run again for the old page and fill()
    // would wipe out the entry the user is to correct, say 13 hours. A negative current_ means
    // that no page has been up yet.
    if (current_ >= 0 && current_ != page && !read(current_)) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(current_);
        return;
    }
    current_ = page;
    // Marks the page as filled, which accept() needs to know before it reads it.
    shown_[size_t(page)] = true;
    fill(page);
}

void OptionsSheet::accept() {
    // The current page first, so a failing read keeps the user where they are.
    if (!read(current_))
        return;
    // A page that never came up is left out: its fields were never filled, and reading them would
    // put empty names over the real ones in the working copy.
    for (int p = 0; p < PageCount; ++p)
        if (p != current_ && shown_[size_t(p)] && !read(p)) {
            // Brings up the page that failed. The signal is blocked so that its fields are not
            // filled again, and current_ must then be set by hand.
            const QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(p);
            current_ = p;
            return;
        }
    QDialog::accept();
}

int OptionsSheet::ShowPageHelp() {
    // One help topic for each page, in the order of the tabs. The 0 belongs to the Help page,
    // which opens the contents instead and never uses it.
    static const int topics[PageCount] = {500, 506, 505, 0, 200, 800};
    if (current_ == HelpPage || current_ < 0)
        return UserHelp(this, CmdHelpContents);
    return ShowHelpTopic(this, topics[current_]);
}

// Returns 0 on Cancel with the live settings untouched, and 1 after they were replaced and saved.
int OpenOptionsSheet(QWidget* owner, CalendarSettings& live, int startPage) {
    CloseSplash();
    OptionsSheet sheet(owner, live, startPage);
    if (rt::execDialog(sheet) != QDialog::Accepted)
        return 0;
    const CalendarSettings& work = sheet.working();
    // Has to be compared before the copy below, which makes the two equal. The month window sets
    // the button style only while it builds its toolbar, so its buttons do not follow this change.
    if (work.FlatStyle != live.FlatStyle)
        ShowStringMessage(owner, 1000, 6008);
    // Replaces the whole structure, also the fields no page shows; those get the values they had
    // when the sheet opened.
    live = work;
    // The program keeps these two apart from the settings, so they are brought into line here. The
    // second is the reverse of its option: with SaveWindows on, dialogs are not centred.
    gCalendar.DialogSounds = live.Sounds != 0;
    gCalendar.CenterDialogs = live.SaveWindows == 0;
    ApplyShortcutActions(owner, live);
    SaveSettings(live);
    if (owner)
        owner->update();
    RefreshWorldClocks();
    return 1;
}
