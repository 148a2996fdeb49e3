/*
 * Runs the print command from the choice of layout to the finished job. PrintMonthCommand gives
 * the dialog a copy of the settings and writes that copy back only when the dialog is accepted,
 * then hands it to the printer. Inside the dialog, the radio buttons and the path field both lead
 * to ShowChoice, which sets the checked and enabled states from the copy and the field's text.
 * Viewing and editing use the path as it stands in the field, so they work before anything is
 * accepted.
 */
#include "calendar/printmonthdialog.h"

#include "calendar/monthprinter.h"
#include "calendar/picturefile.h"
#include "calendar/util/filehelpers.h"
#include "calendar/util/messages.h"
#include "calendar/util/windowplace.h"
#include "runtime/ui/system.h"
#include "runtime/ui/typeahead.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The id becomes the object name, which is how button() finds the control later. Auto-default is
// off so that these buttons never take over from Print as the one Enter presses.
QPushButton* IconButton(QWidget* parent, const char* id, QStyle::StandardPixmap icon,
                        const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(id));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(12, 12));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// A small sketch of the printed page beside each layout: a month grid, under a picture
// or not.
QLabel* SamplePage(QWidget* parent, bool withPicture) {
    QPixmap page(44, 57);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(Qt::gray);
    p.drawRect(page.rect().adjusted(0, 0, -1, -1));
    // The grid starts lower under a picture, so its rows shrink to fit: (54 - 25) / 6 gives 4
    // pixels, against (54 - 12) / 6 = 7 without one.
    const int top = withPicture ? 25 : 12;
    if (withPicture)
        p.fillRect(QRect(3, 3, 38, 19), QColor(90, 140, 200));
    p.fillRect(QRect(10, top - 8, 24, 4), Qt::black);
    p.setPen(Qt::black);
    const int rowHeight = (54 - top) / 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            p.drawRect(3 + 5 * c, top + rowHeight * r, 5, rowHeight);
    // Painting ends here, before the label takes its copy of the pixmap.
    p.end();
    auto* label = new QLabel(parent);
    label->setPixmap(page);
    return label;
}

} // namespace

PrintMonthDialog::PrintMonthDialog(QWidget* parent, const CalendarSettings& live)
    : QDialog(parent), work_(live),
      plain_(new QRadioButton(QStringLiteral("Print a Calendar in &Landscape Mode"), this)),
      picture_(new QRadioButton(QStringLiteral("Print a Calendar with a &Picture on Top"), this)),
      path_(new QLineEdit(this)),
      browse_(IconButton(this, "6", QStyle::SP_DirOpenIcon, QStringLiteral("Browse"))),
      view_(IconButton(this, "13", QStyle::SP_FileDialogContentsView, QStringLiteral("View"))),
      edit_(IconButton(this, "11", QStyle::SP_FileDialogDetailedView, QStringLiteral("Edit"))),
      print_(nullptr) {
    setObjectName(QStringLiteral("3100"));
    setWindowTitle(QStringLiteral(" Print A Monthly Calendar"));
    auto* intro = new QLabel(QStringLiteral("Use this window to select the type of monthly "
                                            "calendar you would like to print."),
                             this);
    intro->setWordWrap(true);
    plain_->setObjectName(QStringLiteral("101"));
    picture_->setObjectName(QStringLiteral("102"));
    path_->setObjectName(QStringLiteral("103"));
    path_->setMaxLength(kPathLength);
    // The field is filled before its signal is connected, so this does not run ShowChoice; the
    // call at the end of the constructor sets the first state.
    path_->setText(work_.Image.left(kPathLength));
    auto* pathLabel = new QLabel(QStringLiteral("&Bitmap Image File"), this);
    pathLabel->setBuddy(path_);

    auto* buttons = new QDialogButtonBox(this);
    print_ = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::AcceptRole);
    print_->setObjectName(QStringLiteral("1"));
    print_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("9"));
    help->setEnabled(false); // help comes with its page

    auto* grid = new QGridLayout;
    grid->addWidget(SamplePage(this, false), 0, 0);
    grid->addWidget(plain_, 0, 1, 1, 4);
    grid->addWidget(SamplePage(this, true), 1, 0, 3, 1);
    grid->addWidget(picture_, 1, 1, 1, 4);
    grid->addWidget(pathLabel, 2, 1, 1, 4);
    grid->addWidget(path_, 3, 1);
    grid->addWidget(browse_, 3, 2);
    grid->addWidget(view_, 3, 3);
    grid->addWidget(edit_, 3, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(480);
    adjustSize();

    // These use clicked, not toggled: ShowChoice calls setChecked, which emits toggled but not
    // clicked, so updating the buttons cannot lead back into Choose.
    connect(plain_, &QRadioButton::clicked, this, [this] { Choose(0); });
    connect(picture_, &QRadioButton::clicked, this, [this] { Choose(1); });
    connect(path_, &QLineEdit::textChanged, this, [this] { ShowChoice(); });
    connect(browse_, &QPushButton::clicked, this, &PrintMonthDialog::BrowsePicture);
    connect(view_, &QPushButton::clicked, this, &PrintMonthDialog::ViewPicture);
    connect(edit_, &QPushButton::clicked, this, &PrintMonthDialog::EditPicture);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintMonthDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintMonthDialog::reject);

    RestoreDialogPlace(this, work_.Places[PlacePrint]);
    ShowChoice();
}

// Looks the button up by its object name, the id in decimal. The result is null when no push
// button has that id, as with 101, which names a radio button.
QPushButton* PrintMonthDialog::button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

void PrintMonthDialog::ShowChoice() {
    // Any stored value other than 1 counts as the plain layout, so a 2 shows as plain and accept()
    // turns it into 0.
    const bool withPicture = work_.Print == 1;
    plain_->setChecked(!withPicture);
    picture_->setChecked(withPicture);
    path_->setEnabled(withPicture);
    browse_->setEnabled(withPicture);
    const bool havePath = withPicture && !path_->text().isEmpty();
    view_->setEnabled(havePath);
    edit_->setEnabled(havePath);
}

void PrintMonthDialog::Choose(int layout) {
    work_.Print = layout;
    ShowChoice();
}

void PrintMonthDialog::BrowsePicture() {
    QString path = path_->text().left(kPathLength);
    // The path goes in as the starting value and comes back changed; any result but 1 leaves the
    // field and the settings as they were.
    if (AskOpenFileName(this, path, 1040, 1039) != 1)
        return;
    work_.Image = path;
    // A changed text emits textChanged, and ShowChoice then enables View and Edit.
    path_->setText(path);
}

void PrintMonthDialog::ViewPicture() {
    const QString path = path_->text().left(kPathLength);
    if (path.isEmpty()) {
        MessageSound();
        return;
    }
    // Only a file that reads as a picture goes to the desktop's viewer.
    QImage image;
    // The decoded image is only a test and is dropped afterwards. On failure ReadPictureFile has
    // already shown its message, so nothing more is needed here.
    if (ReadPictureFile(this, path, &image))
        rt::openDocument(path);
}

void PrintMonthDialog::EditPicture() {
    const QString path = path_->text().left(kPathLength);
    if (path.isEmpty()) {
        MessageSound();
        return;
    }
    // The editor gets the path as its one argument, never through a shell. An editor
    // that cannot start (the stored default names another desktop's program) leaves the
    // picture to the desktop's own application; the setting stays as it is.
    const QString editor = work_.Editor.trimmed();
    // The order matters: an editor setting of nothing but spaces is empty after trimming, and
    // run() is then not called at all.
    if (editor.isEmpty() || rt::run(editor, {path}) != 1)
        rt::openDocument(path);
}

// Takes both choices from the controls again, so text typed after browsing wins over the path
// stored then. A picture layout without a path keeps the dialog open with the field selected; the
// copy has changed by then, but the caller sees it only after acceptance.
void PrintMonthDialog::accept() {
    work_.Print = picture_->isChecked() ? 1 : 0;
    work_.Image = path_->text().left(kPathLength);
    if (work_.Print == 1 && work_.Image.isEmpty()) {
        ShowStringMessage(this, 1000, 6000);
        path_->setFocus();
        path_->selectAll();
        return;
    }
    // The window's place is recorded while it is still open, and only on this path, so Cancel
    // leaves the stored place alone.
    GetWindowPlace(this, work_.Places[PlacePrint]);
    QDialog::accept();
}

int PrintMonthCommand(QWidget* owner, CalendarSettings& live) {
    PrintMonthDialog dialog(owner, live);
    if (rt::execDialog(dialog) != QDialog::Accepted)
        return 0;
    // The whole settings object is replaced, not just the print fields. This happens before
    // printing, so the choice is kept even when the job fails.
    live = dialog.work();
    return PrintMonth(owner, live);
}
