#pragma once

#include "calendar/calendarsettings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// Chooses how the shown month prints: the plain month or the month under a picture, and
// the picture's file. Works on a copy of the settings: only Print keeps the choice.
class PrintMonthDialog : public QDialog {
    Q_OBJECT
public:
    PrintMonthDialog(QWidget* parent, const CalendarSettings& live);
    const CalendarSettings& work() const { return work_; }
    QRadioButton* plainChoice() const { return plain_; }
    QRadioButton* pictureChoice() const { return picture_; }
    QLineEdit* pathField() const { return path_; }
    QPushButton* button(int id) const;
    void accept() override;

    // The buttons beside the path: choose, view and edit the picture.
    void BrowsePicture();
    void ViewPicture();
    void EditPicture();

private:
    void ShowChoice();
    void Choose(int layout);

    CalendarSettings work_;
    QRadioButton* plain_;
    QRadioButton* picture_;
    QLineEdit* path_;
    QPushButton* browse_;
    QPushButton* view_;
    QPushButton* edit_;
    QPushButton* print_;
};

// The print command: the dialog, then, after Print, the settings take the choice and the
// month prints. 1 when a job was printed, 0 when cancelled or failed.
int PrintMonthCommand(QWidget* owner, CalendarSettings& live);
