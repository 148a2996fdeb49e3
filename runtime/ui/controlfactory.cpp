/*
 * Builds the Qt widget for a control definition, and reads or changes a control's text and checked
 * state without the caller knowing the widget's class. Creation tries a maker registered for the
 * user object's class, then one registered for the kind, then the built-in widgets, so a maker
 * must be registered before the controls that need it are made. Both maker tables are shared by
 * the whole process. Picture names resolve to files under the program folder or to resources, and
 * names ending in an exclamation mark to icons of the style.
 */
#include "runtime/ui/controlfactory.h"

#include "runtime/datafolder.h"
#include "runtime/ui/picturebutton.h"
#include "runtime/ui/rectanglecontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <map>

namespace rt {

namespace {

// As a function-local static the table is built on first use, so registrations that run during
// static initialisation find it ready.
std::map<ControlKind, ControlMaker>& kindMakers() {
    static std::map<ControlKind, ControlMaker> m;
    return m;
}

// A tab control whose captions shrink, when they must, to share its width: a caption
// behind the tab bar's scroll arrows cannot be seen or clicked.
class TabControl : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QTabWidget::resizeEvent(e);
        fitCaptions();
    }
    void changeEvent(QEvent* e) override {
        QTabWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            fitCaptions();
    }
    void tabInserted(int index) override {
        QTabWidget::tabInserted(index);
        fitCaptions();
    }

private:
    // Starts again from the tab control's own font each time, so captions grow back when the
    // control widens. The size then drops one pixel at a time until the bar's size hint fits the
    // width or 6 pixels is reached.
    void fitCaptions() {
        QTabBar* bar = tabBar();
        QFont f = font();
        bar->setFont(f);
        for (int px = QFontInfo(f).pixelSize(); px > 6 && bar->sizeHint().width() > width();) {
            f.setPixelSize(--px);
            bar->setFont(f);
        }
    }
};

QHash<QString, ControlMaker>& classMakers() {
    static QHash<QString, ControlMaker> m;
    return m;
}

// A null pointer becomes an empty string.
QString str(const char* s) {
    return QString::fromUtf8(s ? s : "");
}

// Gives the horizontal part only; callers add the vertical flag.
Qt::Alignment alignment(Align a) {
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void frame(QFrame* f, Border b) {
    switch (b) {
    case Border::None:
        f->setFrameStyle(QFrame::NoFrame);
        break;
    case Border::Box:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case Border::ShadowBox:
        f->setFrameStyle(QFrame::Box | QFrame::Raised);
        break;
    case Border::Lowered:
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case Border::Raised:
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
}

// The original's edit-mask characters as Qt input-mask characters: # and the date
// and time letters a digit, ! an upper-case letter, a a letter or digit, x anything.
QString inputMask(const QString& mask) {
    // For example "##/####" becomes "00\/0000": each 0 takes an optional digit, and the backslash
    // makes Qt treat the slash as a literal.
    QString out;
    for (QChar c : mask) {
        switch (c.unicode()) {
        case '#':
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 's':
        case 'f':
            out += QLatin1Char('0');
            break;
        case '!':
            // The > turns on upper-casing, x takes one character, and ! turns case conversion off
            // again so that later positions are unaffected.
            out += QStringLiteral(">x!");
            break;
        case '^':
            out += QStringLiteral("<x!");
            break;
        case 'a':
            out += QLatin1Char('n');
            break;
        case 'x':
            out += QLatin1Char('x');
            break;
        default:
            out += QLatin1Char('\\');
            out += c;
        }
    }
    return out;
}

// A sunken empty frame that marks where a control belongs when nothing can build it.
QWidget* placeholder(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return f;
}

QWidget* makeBuiltIn(const ControlDef& def, QWidget* parent) {
    const QString txt = str(def.text);
    switch (def.kind) {
    case ControlKind::CommandButton: {
        auto* b = new QPushButton(txt, parent);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one.
        b->setAutoDefault(false);
        return b;
    }
    case ControlKind::PictureButton: {
        auto* b = new PictureButton(parent);
        b->setText(txt);
        b->setAutoDefault(false);
        // The picture pointer must not be null; an empty string means no picture.
        if (*def.picture)
            b->setPicture(str(def.picture));
        return b;
    }
    case ControlKind::StaticText: {
        auto* l = new QLabel(txt, parent);
        // Text that looks like markup is shown as written instead of being rendered.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(alignment(def.align) | Qt::AlignTop);
        frame(l, def.border);
        // A framed label would otherwise indent its text from the top by half an 'x'.
        l->setIndent(0);
        return l;
    }
    case ControlKind::SingleLineEdit:
    case ControlKind::EditMask: {
        auto* e = new QLineEdit(parent);
        // The mask is set before the text so that the initial text is fitted to it.
        if (def.kind == ControlKind::EditMask && *def.mask)
            e->setInputMask(inputMask(str(def.mask)));
        if (!txt.isEmpty())
            e->setText(txt);
        e->setCursorPosition(0);
        e->setModified(false);
        e->setAlignment(alignment(def.align) | Qt::AlignVCenter);
        if (def.password)
            e->setEchoMode(QLineEdit::Password);
        // Initial text longer than the limit is cut to it. With an input mask Qt takes the length
        // from the mask instead.
        if (def.limit > 0)
            e->setMaxLength(def.limit);
        e->setReadOnly(def.displayOnly);
        e->setFrame(true);
        return e;
    }
    case ControlKind::MultiLineEdit: {
        auto* e = new QPlainTextEdit(parent);
        e->setPlainText(txt);
        e->setVerticalScrollBarPolicy(def.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        e->setReadOnly(def.displayOnly);
        // Tab moves on to the next control instead of typing a tab character.
        e->setTabChangesFocus(true);
        return e;
    }
    case ControlKind::CheckBox: {
        auto* c = new QCheckBox(txt, parent);
        c->setChecked(def.checked);
        return c;
    }
    case ControlKind::RadioButton: {
        auto* r = new QRadioButton(txt, parent);
        r->setChecked(def.checked);
        return r;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(txt, parent);
    case ControlKind::Rectangle: {
        auto* r = new RectangleControl(parent);
        r->setLineColor(def.lineColor);
        // A definition that leaves the thickness at 0 gets a line of 4, and one without a back
        // colour is filled white.
        r->setLineThickness(def.lineThickness > 0 ? def.lineThickness : 4);
        r->setFillColor(def.backColor == DefaultColor ? RGB(255, 255, 255) : def.backColor);
        return r;
    }
    case ControlKind::Tab:
        return new TabControl(parent);
    case ControlKind::TabPage:
        return new QWidget(parent);
    case ControlKind::Picture: {
        auto* l = new QLabel(parent);
        const QString file = picturePath(str(def.picture));
        // A picture that cannot be found leaves an empty label, still framed and in place.
        if (!file.isEmpty()) {
            l->setPixmap(QPixmap(file));
            l->setScaledContents(true);
        }
        frame(l, def.border);
        return l;
    }
    case ControlKind::UserObject:
    // Reached only when make() found no registered maker for the control.
    case ControlKind::DataWindow:
        return placeholder(parent);
    }
    return placeholder(parent);
}

} // namespace

// A maker registered here takes precedence over the built-in widget of that kind, and a second
// registration replaces the first. The constant result lets a static variable's initialiser do the
// registering.
bool ControlFactory::registerKind(ControlKind kind, ControlMaker maker) {
    kindMakers()[kind] = std::move(maker);
    return true;
}

// Names are matched exactly, including case; registering a name again replaces its maker.
bool ControlFactory::registerClass(const QString& className, ControlMaker maker) {
    classMakers().insert(className, std::move(maker));
    return true;
}

bool ControlFactory::hasClass(const QString& className) {
    return classMakers().contains(className);
}

QWidget* ControlFactory::make(const ControlDef& def, QWidget* parent, ControlHost* host) {
    // A user object whose class is not registered falls through to the maker for its kind and,
    // failing that, to the placeholder.
    if (def.kind == ControlKind::UserObject) {
        auto it = classMakers().constFind(str(def.className));
        if (it != classMakers().constEnd())
            return (*it)(def, parent, host);
    }
    auto k = kindMakers().find(def.kind);
    if (k != kindMakers().end())
        return k->second(def, parent, host);
    return makeBuiltIn(def, parent);
}

// Works through the widget classes that hold text; QAbstractButton covers push buttons, check
// boxes and radio buttons alike. Other widgets answer with their "text" property, and a null
// pointer gives an empty string.
QString text(const QWidget* c) {
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(c))
        return m->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(c))
        return g->title();
    return c ? c->property("text").toString() : QString();
}

// Mirrors text(), so what is set here can be read back there, with the "text" property as the
// fallback. A null pointer is ignored.
void setText(QWidget* c, const QString& t) {
    if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(t);
        // Text set by the program does not count as an edit by the user.
        e->setModified(false);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(c))
        m->setPlainText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        g->setTitle(t);
    else if (c)
        c->setProperty("text", t);
}

bool isChecked(const QWidget* c) {
    auto* b = qobject_cast<const QAbstractButton*>(c);
    // Null and widgets that are not buttons count as unchecked.
    return b && b->isChecked();
}

void setChecked(QWidget* c, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setChecked(checked);
}

QString picturePath(const QString& name) {
    if (name.isEmpty())
        return {};
    if (name.startsWith(QLatin1Char(':')) && QFileInfo::exists(name))
        return name;
    // Only the lower-cased file name is kept: "C:\Art\Logo.BMP" becomes "logo.bmp" with base
    // "logo". On a case-sensitive file system the picture files therefore need lower-case names.
    QString plain = name;
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    plain = plain.section(QLatin1Char('/'), -1).toLower();
    const QString base = QFileInfo(plain).completeBaseName();
    const QString folder = programFolder();
    // Folders are tried in order, and in each the named file before its .png namesake, so a file
    // on disk wins over a resource. For "logo.bmp", pictures/logo.png is found before a logo.bmp
    // lying directly in the program folder.
    for (const QString& dir : {folder + QStringLiteral("/pictures/"), folder + QLatin1Char('/'),
                               QStringLiteral(":/pictures/")}) {
        for (const QString& file : {plain, base + QStringLiteral(".png")}) {
            if (QFileInfo::exists(dir + file))
                return dir + file;
        }
    }
    return {};
}

QIcon pictureIcon(const QString& name) {
    // Names without the closing exclamation mark are picture files; one that is not found gives a
    // null icon.
    if (!name.endsWith(QLatin1Char('!'))) {
        const QString file = picturePath(name);
        return file.isEmpty() ? QIcon() : QIcon(file);
    }
    // Stock pictures the layouts name, drawn with the style's nearest icons.
    static const QHash<QString, QStyle::StandardPixmap> stock = {
        {QStringLiteral("insert!"), QStyle::SP_FileDialogListView},
        {QStringLiteral("arrangetables!"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("custom017!"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("declarevariable!"), QStyle::SP_DialogApplyButton},
    };
    // The keys are lower case, so the name is lowered to match in any spelling; an unlisted stock
    // name gives a null icon.
    const auto it = stock.constFind(name.toLower());
    return it == stock.constEnd() ? QIcon() : QApplication::style()->standardIcon(*it);
}

} // namespace rt
