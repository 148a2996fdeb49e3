#pragma once

#include "calendar/calendarsettings.h"

#include <QDialog>
#include <array>

class ExplorerPage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class VersionPage;

// The Options sheet: program behaviour, calendar names, the world-clock cities and a
// page of help. It works on a copy of the settings; a page fills each time it is shown
// and reads when it is left or on OK, and a page whose read fails stays current.
class OptionsSheet : public QDialog {
    Q_OBJECT
public:
    enum Page {
        SettingsPage,
        CalendarPage,
        ClocksPage,
        HelpPage,
        ExplorerSetupPage,
        VersionInfoPage,
        PageCount
    };

    OptionsSheet(QWidget* owner, const CalendarSettings& live, int startPage);
    const CalendarSettings& working() const { return work_; }
    QTabWidget* tabs() const { return tabs_; }
    QCheckBox* box(int id) const;
    QComboBox* fontFaceList() const { return fontFace_; }
    QComboBox* fontSizeList() const { return fontSize_; }
    QLineEdit* weekdayField(int day) const { return weekdays_[size_t(day)]; }
    QLineEdit* monthField(int month) const { return months_[size_t(month)]; }
    QLineEdit* cityField(int city, int field) const;
    ExplorerPage* explorerPage() const { return explorer_; }
    VersionPage* versionPage() const { return version_; }
    void ResetCalendarNames();
    void accept() override;
    // The Help button: the current page's topic; the help contents on the Help page.
    int ShowPageHelp();

private:
    QWidget* makeSettingsPage();
    QWidget* makeCalendarPage();
    QWidget* makeClocksPage();
    QWidget* makeHelpPage();
    void fill(int page);
    bool read(int page);
    bool ReadClocksPage();
    void pageChanged(int page);

    CalendarSettings work_;
    QTabWidget* tabs_;
    int current_ = -1;
    std::array<bool, PageCount> shown_{};
    QComboBox* fontFace_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    std::array<QLineEdit*, 7> weekdays_{};
    std::array<QLineEdit*, 12> months_{};
    std::array<std::array<QLineEdit*, 3>, 4> cityFields_{};
    std::array<std::array<QCheckBox*, 2>, 4> cityBoxes_{};
    ExplorerPage* explorer_ = nullptr;
    VersionPage* version_ = nullptr;
};

// 1 when the sheet was closed with OK and applied (saved, month window and clocks
// redrawn), 0 after Cancel. A start page outside the sheet opens the Settings page.
int OpenOptionsSheet(QWidget* owner, CalendarSettings& live, int startPage);
