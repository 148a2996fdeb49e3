/*
 * Builds the Explorer page from a table of three shortcut kinds and carries out the choices made
 * on it. Fill shows the pending flags as check boxes, offering creation or removal depending on
 * whether the shortcut exists, and Read turns the boxes back into flags. ApplyShortcutActions
 * later acts on those flags and clears them. Widgets are found again by object names made from the
 * table's ids, so these ids must stay unique within the page.
 */
#include "calendar/explorerpage.h"

#include "calendar/util/messages.h"
#include "calendar/util/pictures.h"
#include "calendar/util/shortcuts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

// One shortcut kind on the page: its explanation, its icon and its two check boxes, with the ids
// that text() and box() look up.
struct Group {
    int textId;
    const char* text;
    int icon;
    int createId;
    const char* create;
    int removeId;
    const char* remove;
};

// By ShortcutKind; the flags of kind k are 2k (create) and 2k + 1 (remove).
const Group kGroups[] = {
    {104,
     "To include or remove %s from the desktop's Start menu (its applications menu) check one "
     "of the boxes below.",
     1000, 105, "&Create a Start Menu Entry", 106, "&Remove the Start Menu Entry"},
    {101, "To display or delete the %s program icon on the desktop check the boxes below.", 2880,
     102, "Create a &Desktop Icon", 103, "Remove &Icon from the Desktop"},
    {107, "To run %s automatically each time you log in to the desktop check the box below.", 2585,
     108, "Create an &Autostart Entry", 109, "Remove the Autostart &Entry"},
};

} // namespace

ExplorerPage::ExplorerPage(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    auto* picture = SheetPictureLabel(this);
    picture->setAlignment(Qt::AlignTop);
    // The picture spans all rows of the groups: 3 for the first (text and two boxes) and 4 for
    // each of the other two, which begin with a line, so 3 + 4 + 4 = 11. Another group needs a
    // larger span.
    grid->addWidget(picture, 0, 0, 11, 1, Qt::AlignTop);
    int row = 0;
    for (const Group& g : kGroups) {
        if (row)
            grid->addWidget(EtchedLine(this), row++, 1, 1, 2);
        auto* text = new QLabel(QString::fromLatin1(g.text), this);
        text->setObjectName(QString::number(g.textId));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        grid->addWidget(text, row++, 1, 1, 2);
        auto* icon = new QLabel(this);
        icon->setPixmap(CalendarIconPixmap(g.icon));
        // `row` is not advanced here, so the icon stands beside the two check boxes, which take
        // this row and the next.
        grid->addWidget(icon, row, 1, 2, 1, Qt::AlignTop | Qt::AlignHCenter);
        for (const auto& [id, label] : {std::pair{g.createId, g.create}, {g.removeId, g.remove}}) {
            auto* b = new QCheckBox(QString::fromLatin1(label), this);
            b->setObjectName(QString::number(id));
            grid->addWidget(b, row++, 2);
        }
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

// Gives null for an id that no check box on the page carries; Fill and Read use the result without
// a test, so the table and the widgets must agree.
QCheckBox* ExplorerPage::box(int id) const {
    return findChild<QCheckBox*>(QString::number(id));
}

QLabel* ExplorerPage::text(int id) const {
    return findChild<QLabel*>(QString::number(id));
}

// Needs the page to be inside its sheet already if the sheet is to get the icon, since window()
// returns the page itself while it has no parent.
void ExplorerPage::Fill(const CalendarSettings& work) {
    if (QWidget* sheet = window())
        sheet->setWindowIcon(CalendarIcon(1000));
    const QString name = GetString(1000);
    for (const Group& g : kGroups) {
        // The text is no format: only its one "%s" takes the name, once.
        QLabel* label = text(g.textId);
        QString t = label->text();
        if (const qsizetype at = t.indexOf(QStringLiteral("%s")); at >= 0)
            t.replace(at, 2, name);
        label->setText(t.left(255));
    }
    for (int kind = 0; kind < 3; ++kind) {
        const Group& g = kGroups[kind];
        const bool exists = ShortcutExists(kind) != 0;
        QCheckBox* create = box(g.createId);
        QCheckBox* remove = box(g.removeId);
        // A flag whose action is no longer possible is shown unchecked, and Read then stores it as
        // 0. Kind 1, for example, uses flag 2 to create and flag 3 to remove.
        create->setChecked(!exists && work.PendingShortcutActions[size_t(2 * kind)]);
        create->setEnabled(!exists);
        remove->setChecked(exists && work.PendingShortcutActions[size_t(2 * kind + 1)]);
        remove->setEnabled(exists);
    }
}

void ExplorerPage::Read(CalendarSettings& work) const {
    for (int kind = 0; kind < 3; ++kind) {
        const Group& g = kGroups[kind];
        work.PendingShortcutActions[size_t(2 * kind)] = box(g.createId)->isChecked() ? 1 : 0;
        work.PendingShortcutActions[size_t(2 * kind + 1)] = box(g.removeId)->isChecked() ? 1 : 0;
    }
}

void ApplyShortcutActions(QWidget* owner, CalendarSettings& s) {
    for (int kind = 0; kind < 3; ++kind)
        if (s.PendingShortcutActions[size_t(2 * kind)])
            CreateShortcut(owner, kind);
    for (int kind = 0; kind < 3; ++kind)
        if (s.PendingShortcutActions[size_t(2 * kind + 1)])
            DeleteShortcut(owner, kind);
    // Cleared whatever became of the calls above, so a failed action is not tried again at the
    // next OK.
    s.PendingShortcutActions.fill(0);
}
