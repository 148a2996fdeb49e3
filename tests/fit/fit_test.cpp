// Every registered window, opened on a small generated hotel at resize factor 1.00 in the
// project's fonts: each caption, button, check box, group title, tab, column heading and
// cell that shows has room for its text, and no control lies under another. A failure
// names the window, the control and the widths.

#include "runtime/dwui/datawindow.h"
#include "runtime/ui/rectanglecontrol.h"
#include "tests/fit/generated_hotel.h"
#include "utilities/gstr_search_date.h"
#include "utilities/gstr_search_monthyear.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <algorithm>
#include <memory>

namespace {

// Shown on its window: itself and every parent up to the window not hidden, where a page
// of a tab (hidden while another page is in front) counts as shown.
bool shown(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget()))
            return false;
    return true;
}

QString plain(QString text) {
    // A mnemonic's '&' is not drawn; "&&" draws one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString nameOf(const QWidget* w) {
    QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// Texts that may not fit, each for its reason:
const char* const kExceptions[] = {
    // A guest's address is the guest's: a long one is cut at its column's edge.
    "w_guest_list dw_datawindow.street_address row ",
    "w_guest_list dw_datawindow.state_province row ",
    "w_guest_list dw_datawindow.country row ",
    "w_guest_list dw_datawindow.postal_code row ",
    // A date as 12/31/2026 in bold 10 points needs 65 pixels; this column is 297 units
    // (61 pixels inside) wide between check-in and check-out times that need theirs.
    "w_bookings dw_datawindow.departure_date row ",
    // The statement is laid out for its printed page and scrolls sideways in its window
    // by design: its list has both scroll bars.
    "w_statement dw_datawindow: it reaches ",
};

// Controls that lie over others by design, each for its reason:
const char* const kCovers[] = {
    // The frame's greeting lies over the upper part of its buttons until it is clicked
    // away.
    "w_main pb_welcome",
    "w_main st_welcome",
    "w_main st_remove",
    // The average daily rate's box lies over the blank end of its label.
    "w_special_rate st_rate_average",
};

class Checker {
public:
    void window(rt::Window* win) {
        const QString title = win->className();
        for (QWidget* w : win->findChildren<QWidget*>()) {
            if (w->isVisible())
                covered(title, w);
            if (!shown(w, win))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                label(title, l);
            else if (auto* b = qobject_cast<QPushButton*>(w))
                button(title, b, QStyle::SE_PushButtonContents);
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                button(title, c, QStyle::SE_CheckBoxContents);
            else if (auto* r = qobject_cast<QRadioButton*>(w))
                button(title, r, QStyle::SE_RadioButtonContents);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                group(title, g);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                tabs(title, t);
            else if (auto* t = qobject_cast<QTabWidget*>(w))
                page(title, t);
            else if (auto* d = qobject_cast<rt::DataWindow*>(w))
                dataWindow(title, d);
        }
    }

    QStringList failures() const {
        QStringList l;
        for (const QString& f : failures_)
            if (!excepted(f, kExceptions))
                l << f;
        l.sort();
        return l;
    }

private:
    void fail(const QString& window, const QWidget* w, const QString& what) {
        failures_.insert(window + QStringLiteral(" ") + nameOf(w) + QStringLiteral(": ") + what);
    }

    // A control shows as the layout places it: no control stacked over it reaches onto it
    // unless it lies wholly on it (a caption on its face, a box in its group), and a
    // drawn frame lies behind the controls it surrounds.
    void covered(const QString& window, QWidget* w) {
        // Drawn frames and group boxes hide nothing under their lines.
        const auto control = [](const QObject* o) {
            return o->property("rt_control").isValid() &&
                   !dynamic_cast<const rt::RectangleControl*>(o) &&
                   !qobject_cast<const QGroupBox*>(o);
        };
        QWidget* parent = w->parentWidget();
        if (!parent || !control(w))
            return;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* s = qobject_cast<QWidget*>(siblings[i]);
            if (!s || s->isWindow() || !s->isVisible() || !control(s) ||
                std::ranges::count(kCovers, window + u' ' + nameOf(s)) > 0)
                continue;
            const QRect both = s->geometry() & w->geometry();
            if (both.width() > 2 && both.height() > 2 && !w->geometry().contains(s->geometry()))
                fail(window, w,
                     QStringLiteral("%1x%2 px of it at %3,%4 lie under %5")
                         .arg(both.width())
                         .arg(both.height())
                         .arg(both.x())
                         .arg(both.y())
                         .arg(nameOf(s)));
        }
    }

    static QString needs(const QString& text, int need, int room) {
        return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(need).arg(room);
    }

    void label(const QString& window, QLabel* l) {
        QString text = l->text();
        if (l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        if (text.trimmed().isEmpty() || !l->pixmap().isNull())
            return;
        const QFontMetrics fm(l->font());
        const QRect cr =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect need = fm.boundingRect(cr, flags, text);
        if (need.width() > cr.width() || need.height() > cr.height())
            fail(window, l,
                 QStringLiteral("\"%1\" needs %2x%3 px, has %4x%5")
                     .arg(text)
                     .arg(need.width())
                     .arg(need.height())
                     .arg(cr.width())
                     .arg(cr.height()));
    }

    void button(const QString& window, QAbstractButton* b, QStyle::SubElement contents) {
        const QString text = plain(b->text());
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (auto* p = qobject_cast<QPushButton*>(b))
            opt.features =
                p->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const int need = QFontMetrics(b->font()).horizontalAdvance(text);
        if (need > room.width())
            fail(window, b, needs(text, need, room.width()));
    }

    void group(const QString& window, QGroupBox* g) {
        const QString text = plain(g->title());
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        const int need = QFontMetrics(g->font()).horizontalAdvance(text);
        if (!g->rect().contains(label) || need > label.width())
            fail(window, g, needs(text, label.right() + 1, g->width()));
    }

    void tabs(const QString& window, QTabBar* t) {
        const QFontMetrics fm(t->font());
        for (int i = 0; i < t->count(); ++i) {
            const QString text = plain(t->tabText(i));
            const QRect r = t->tabRect(i);
            if (!t->rect().contains(r))
                fail(window, t,
                     QStringLiteral("tab \"%1\" ends at %2 px, the bar at %3")
                         .arg(text)
                         .arg(r.right() + 1)
                         .arg(t->width()));
            else if (fm.horizontalAdvance(text) > r.width())
                fail(window, t, needs(text, fm.horizontalAdvance(text), r.width()));
        }
    }

    // The page in front holds its controls whole: one that reaches past the page is cut
    // off at its edge, its scroll bars and last lines out of sight.
    void page(const QString& window, QTabWidget* t) {
        QWidget* page = t->currentWidget();
        if (!page)
            return;
        for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A control may start left of the page: the resize rule for lists widens them
            // by a margin on either side.
            if (c->isHidden() || (c->geometry().right() <= page->rect().right() &&
                                  c->geometry().bottom() <= page->rect().bottom()))
                continue;
            fail(window, c,
                 QStringLiteral("%1x%2 px at %3,%4 on the page \"%5\" of %6x%7 px")
                     .arg(c->width())
                     .arg(c->height())
                     .arg(c->x())
                     .arg(c->y())
                     .arg(plain(t->tabText(t->currentIndex())))
                     .arg(page->width())
                     .arg(page->height()));
        }
    }

    void dataWindow(const QString& window, rt::DataWindow* d) {
        // An empty entry form is measured with the new row that its window's Add would
        // insert, once its page is in front.
        const bool form = d->definition().style == rt::Presentation::Freeform;
        const auto enterable = [](const rt::ColumnDef& c) {
            return c.tabOrder > 0;
        };
        if (form && d->isVisible() && d->rowcount() == 0 &&
            std::ranges::any_of(d->definition().columns, enterable)) {
            d->insertrow(0);
            flush();
        }
        // A form on a tab page or showing one row shows whole: each of its fields and texts
        // lies in its view, not behind a scroll bar or past the control's or the page's
        // edge.
        const bool onPage =
            d->parentWidget() && qobject_cast<QStackedWidget*>(d->parentWidget()->parentWidget());
        if (form && (onPage || d->rowcount() == 1)) {
            const rt::ReportPainter p(d->logicalDpiX(), d->logicalDpiY(), d->zoom());
            // What the viewport shows of the form, cut by the page's edges.
            const QPoint origin = d->viewport()->mapTo(d->parentWidget(), QPoint(0, 0));
            const QRect view =
                d->viewport()->rect() & d->parentWidget()->rect().translated(-origin);
            for (const rt::DrawItem& item : d->shownPage().items) {
                const QRect r(int(p.toPixelsX(item.rect.x())), int(p.toPixelsY(item.rect.y())),
                              int(p.toPixelsX(item.rect.width())),
                              int(p.toPixelsY(item.rect.height())));
                if (item.kind != rt::DrawItem::Kind::Line && !r.isEmpty() &&
                    !view.adjusted(-1, -1, 1, 1).contains(r))
                    failures_.insert(QStringLiteral("%1 %2.%3: %4x%5 px at %6,%7 is out of its "
                                                    "view of %8x%9 px")
                                         .arg(window, nameOf(d), item.name)
                                         .arg(r.width())
                                         .arg(r.height())
                                         .arg(r.x())
                                         .arg(r.y())
                                         .arg(view.width())
                                         .arg(view.height()));
            }
        }
        // A list shows its columns side by side and a form its fields, none behind a
        // horizontal scroll bar.
        if (d->horizontalScrollBar()->maximum() > 0)
            failures_.insert(QStringLiteral("%1 %2: it reaches %3 px past a view of %4 px")
                                 .arg(window, nameOf(d))
                                 .arg(d->horizontalScrollBar()->maximum())
                                 .arg(d->viewport()->width()));
        for (const rt::DrawItem& item : d->shownPage().items) {
            if (item.kind != rt::DrawItem::Kind::Text || item.text.trimmed().isEmpty())
                continue;
            const QString need = textNeeds(item, d, d->zoom());
            if (!need.isEmpty())
                failures_.insert(
                    QStringLiteral("%1 %2.%3: %4")
                        .arg(window, nameOf(d),
                             item.name +
                                 (item.row ? QStringLiteral(" row %1").arg(item.row) : QString()),
                             need));
        }
    }

    QSet<QString> failures_;
};

// The screen's width in pixels: 800 is the layouts' own (forms zoomed to 99 per cent),
// a wider one other than 1024 and 2048 keeps the factor 1.00 and zooms forms to 100. The
// company's "include tax in the rates" chooses texts and layouts of its own.
struct FitCase {
    const char* name;
    int screenWidth;
    const char* includeTax;
};

class FitTest : public GeneratedHotelTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(start(GetParam().screenWidth, [this](rt::Window* logon) {
            ASSERT_EQ(sqlca.execute("UPDATE company_tb SET include_tax = ?",
                                    {QString::fromLatin1(GetParam().includeTax)}),
                      0);
            ASSERT_EQ(sqlca.commit(), 0);
            check.window(logon);
        }));
    }

    // The pages of each tab control behind the first, brought to the front by a click on
    // their tab; a page whose controls belong to the window that its click opens is left.
    void otherPages(rt::Window* win) {
        for (QTabWidget* t : win->findChildren<QTabWidget*>()) {
            const int first = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == first ||
                    t->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
                    continue;
                QTest::mouseClick(t->tabBar(), Qt::LeftButton, {},
                                  t->tabBar()->tabRect(i).center());
                flush();
                EXPECT_EQ(t->currentIndex(), i) << win->className().toStdString();
                check.window(win);
            }
        }
    }

    Checker check;
};

TEST_P(FitTest, EveryWindowHasRoomForItsTexts) {
    QStringList opened{QStringLiteral("w_logon")};
    rt::WindowRegistry::setResponseHook([&](rt::Window* w) {
        flush();
        check.window(w);
        opened << w->className();
    });
    for (const QString& name : rt::registeredWindows()) {
        if (name == QLatin1String("w_logon"))
            continue;
        // The date searches search a report's list (the check-out report's); the
        // supplier pop-up shows one supplier.
        rt::Parm parm;
        if (name.startsWith(QLatin1String("w_search_"))) {
            rt::Window* report = rt::open(QStringLiteral("w_checkout"));
            flush();
            ASSERT_NE(report, nullptr);
            auto* list = report->control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
            parm = name == QLatin1String("w_search_date")
                       ? rt::Parm::of(gstr_search_date::forCaller(report, list))
                       : rt::Parm::of(gstr_search_monthyear{list, 0, 0});
        }
        if (name == QLatin1String("w_suppliers2"))
            parm = rt::Parm(1.0);
        rt::open(name, parm);
        flush();
        for (rt::Window* open : rt::WindowRegistry::openWindows()) {
            check.window(open);
            otherPages(open);
            opened << open->className();
        }
        closeToFrame();
    }
    opened.removeDuplicates();
    opened.sort();
    QStringList missing;
    for (const QString& name : rt::registeredWindows())
        if (!opened.contains(name))
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << "not opened: " << missing.join(", ").toStdString();
    const QStringList failures = check.failures();
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts or forms do not fit:\n"
                                    << failures.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, FitTest,
                         ::testing::Values(FitCase{"screen800", 800, "Yes"},
                                           FitCase{"screen1280", 1280, "Yes"},
                                           FitCase{"screen800TaxesShownSeparately", 800, "No"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
