/*
 * Builds the page of program details and fills it from a version table made in memory.
 * ProgramVersionResource stores the texts under path-like keys, QueryVersionValue tries three such
 * keys for a field, and Fill writes what it finds, or a fallback, into the page. Each label
 * carries its number as object name and is found again by it, so the constructor and Fill must
 * agree on the numbers. The folder appears only once Fill has run.
 */
#include "calendar/versionpage.h"

#include "calendar/calendarprogram.h"
#include "calendar/util/filehelpers.h"
#include "calendar/util/messages.h"
#include "calendar/util/pictures.h"
#include "calendar/util/website.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kStatement =
    "Kalvenor shows any month from January 1583 to December 3000 with its holidays, events, "
    "Easter and the phases of the moon, prints it, and keeps four world clocks.";
const char* const kVisit = "Visit the Vennaro Web Site on the Internet to download the latest "
                           "releases of all of my software.";

QString hex(quint32 value, int digits) {
    // Padded and in capitals because the keys are compared letter by letter: 0x04B0 with 4 digits
    // gives "04B0", not "4b0".
    return QString::number(value, 16).rightJustified(digits, QLatin1Char('0')).toUpper();
}

QString valueName(const QString& block, const QString& name) {
    // For example "\StringFileInfo\040904B0\ProductName".
    return QStringLiteral("\\StringFileInfo\\") + block + QLatin1Char('\\') + name;
}

} // namespace

const VersionResource& ProgramVersionResource() {
    // Built at the first call and kept, so the strings must be available by then; a later change
    // to them does not show here.
    static const VersionResource resource = [] {
        VersionResource r;
        r.Language = 0x0409;
        r.CodePage = 0x04B0;
        // Language and CodePage spelled out in hex. Change them together, or the lookup by the
        // table's own translation misses.
        const QString prefix = QStringLiteral("\\StringFileInfo\\040904B0\\");
        const std::pair<const char*, QString> values[] = {
            {"ProductName", GetString(1002)},          {"LegalCopyright", GetString(1021)},
            {"FileDescription", GetString(1020)},      {"FileVersion", GetString(1019)},
            {"Comments", QString::fromLatin1(kVisit)}, {"WebSite", MakerWebSite()},
        };
        for (const auto& [name, value] : values)
            r.Values.insert(prefix + QLatin1String(name), value);
        return r;
    }();
    return resource;
}

quint16 UserDefaultLanguageId() {
    // A fixed value, equal to the table's Language, so the program's own fields are found at the
    // second key tried.
    return 0x0409;
}

bool QueryVersionValue(const VersionResource& resource, quint16 userLanguage, const QString& name,
                       QString* value) {
    // 0x0409 and 0x04B0 give 0x040904B0. The cast comes before the shift because a 16-bit value is
    // promoted to signed int, where one from 0x8000 up would run into the sign bit.
    const quint32 translation = (quint32(resource.Language) << 16) | resource.CodePage;
    // In order of preference: the user's language with either of two code pages, then the
    // translation the table itself names.
    const QString names[] = {
        valueName(hex(userLanguage, 4) + QStringLiteral("04E4"), name),
        valueName(hex(userLanguage, 4) + QStringLiteral("04B0"), name),
        valueName(hex(translation, 8), name),
    };
    // The first hit wins, and its text is cut to 255 characters.
    for (const QString& n : names)
        if (const auto it = resource.Values.constFind(n); it != resource.Values.constEnd()) {
            *value = it->left(255);
            return true;
        }
    // *value is untouched here, so callers must test the result before using it.
    return false;
}

VersionPage::VersionPage(QWidget* parent) : QWidget(parent), web_(new QPushButton(this)) {
    auto* grid = new QGridLayout(this);
    auto* picture = SheetPictureLabel(this);
    // Spans rows 0 to 9; a row added below needs a larger span.
    grid->addWidget(picture, 0, 0, 10, 1, Qt::AlignTop);
    auto* icon = new QLabel(this);
    icon->setPixmap(CalendarIconPixmap(1000));
    grid->addWidget(icon, 0, 1, 2, 1, Qt::AlignTop);
    // Plain text keeps a "<" or "&" in a value from being read as markup.
    auto plain = [this](int id, const QString& initial) {
        auto* label = new QLabel(initial, this);
        label->setObjectName(QString::number(id));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        return label;
    };
    grid->addWidget(plain(101, GetString(1002)), 0, 2, 1, 2);
    grid->addWidget(plain(102, GetString(1021)), 1, 2, 1, 2);
    grid->addWidget(plain(103, GetString(1020)), 2, 2, 1, 2);
    grid->addWidget(plain(104, GetString(1019)), 3, 2, 1, 2);
    grid->addWidget(plain(108, QStringLiteral("Folder:")), 4, 1, 1, 2, Qt::AlignTop);
    // Holds a blank until Fill puts the program's folder here.
    grid->addWidget(plain(109, QStringLiteral(" ")), 4, 3);
    grid->addWidget(EtchedLine(this), 5, 1, 1, 3);
    grid->addWidget(plain(105, QString::fromLatin1(kStatement)), 6, 1, 1, 3);
    grid->addWidget(EtchedLine(this), 7, 1, 1, 3);
    grid->addWidget(plain(106, QString::fromLatin1(kVisit)), 8, 1, 1, 3);
    web_->setObjectName(QStringLiteral("107"));
    web_->setText(MakerWebSite());
    // With the page as context object, the connection ends when the page is deleted.
    connect(web_, &QPushButton::clicked, this, [this] { OpenWebSite(this); });
    grid->addWidget(web_, 9, 2, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(3, 1);
    // The last row takes the spare height, which keeps the rows above close together.
    grid->setRowStretch(9, 1);
}

QLabel* VersionPage::text(int id) const {
    // Gives nullptr for a number without a label, and for 107, which is a push button; Fill
    // therefore treats that one apart.
    return findChild<QLabel*>(QString::number(id));
}

void VersionPage::Fill(const VersionResource& resource) {
    // window() is the top-level widget at this moment, so the page must already be in its sheet
    // for the sheet to get the icon.
    if (QWidget* sheet = window())
        sheet->setWindowIcon(CalendarIcon(1000));
    struct Field {
        int id;
        const char* name;
        QString missing;
    };
    // The third column is shown when the table lacks the field, and repeats the constructor's
    // initial texts.
    const Field fields[] = {
        {101, "ProductName", GetString(1002)},          {102, "LegalCopyright", GetString(1021)},
        {103, "FileDescription", GetString(1020)},      {104, "FileVersion", GetString(1019)},
        {106, "Comments", QString::fromLatin1(kVisit)}, {107, "WebSite", MakerWebSite()},
    };
    const quint16 language = UserDefaultLanguageId();
    for (const Field& f : fields) {
        QString value;
        if (!QueryVersionValue(resource, language, QString::fromLatin1(f.name), &value))
            value = f.missing;
        if (f.id == 107)
            web_->setText(value);
        else
            text(f.id)->setText(value);
    }
    // The folder as it is: its case is part of the path.
    text(109)->setText(GetFolderPart(gCalendar.programPath));
    // Not a field of the table, so it is the same whichever resource is passed.
    text(105)->setText(QString::fromLatin1(kStatement));
}
