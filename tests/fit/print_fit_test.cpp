// Every report the program prints, printed to PDF from its window's Print button on a
// small generated hotel (long guest names, streets such as "Lake Shore Boulevard",
// provinces such as "Nova Scotia", a guest from "Rancho Santa Margarita" in "Newfoundland
// and Labrador", a hotel in the "United Kingdom"): each text of each page has room in its
// box on the page as printed, and a text that follows another on its line stands apart
// from it. A failure names the window, the data object, the object and the sizes.

#include "financials/gstr_commission.h"
#include "reservations/gstr_email_parms.h"
#include "runtime/dwui/reportprinter.h"
#include "tests/fit/generated_hotel.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPointer>
#include <QTest>
#include <algorithm>

namespace {

// Texts that may not fit, each for its reason:
const char* const kExceptions[] = {
    // A guest's name and address are the guest's: a long one is cut at its column's edge,
    // as on screen.
    "w_guest_list d_guest_list_year.guest_name row ",
    "w_guest_list d_guest_list_year.inverted_guest_name row ",
    "w_guest_list d_guest_list_year.street_address row ",
    "w_guest_list d_guest_list_year.state_province row ",
    "w_guest_list d_guest_list_year.country row ",
    "w_guest_list d_guest_list_year.postal_code row ",
    // A date as 12/31/2026 in bold 10 points needs more than this column's 297 units
    // between check-in and check-out times that need theirs, as on screen.
    "w_bookings d_bookings_year.departure_date row ",
    // The province follows the city on the letter in a box of its own size: a long one is
    // cut at its edge, as on screen.
    "w_confirmation d_confirmation.state_province row ",
    "w_confirmation d_confirmation_letterhead.state_province row ",
};

// A text drawn on `device` at `zoom` as the painter draws it, 2 pixels in from its box and
// cut at the box's edges: the first and last pixel of its letters across.
std::pair<double, double> inkAcross(const rt::DrawItem& item, QPaintDevice* device, int zoom) {
    const rt::ReportPainter p(device->logicalDpiX(), device->logicalDpiY(), zoom);
    QFont f = item.font;
    f.setPointSizeF(item.font.pointSizeF() * zoom / 100.0);
    const QFontMetricsF fm(f, device);
    const double left = p.toPixelsX(item.rect.left()) + 2;
    const double right = p.toPixelsX(item.rect.left() + item.rect.width()) - 2;
    const QString& text = item.text;
    const qsizetype letters = text.trimmed().size();
    const qsizetype leading = letters ? text.indexOf(text.trimmed()) : 0;
    const double full = fm.horizontalAdvance(text);
    const double before = fm.horizontalAdvance(text.left(leading));
    const double after = fm.horizontalAdvance(text.mid(leading + letters));
    const double start = item.align == rt::ReportObject::Right    ? right - full
                         : item.align == rt::ReportObject::Centre ? (left + right - full) / 2
                                                                  : left;
    return {std::max(left, start + before), std::min(right, start + full - after)};
}

// Texts side by side on one line of a page that stand closer than a tenth of their font's
// size read as one word ("United KingdomPO1 2AB"): each such pair, with the room between.
QStringList runTogether(const rt::ReportPage& page, QPaintDevice* device, int zoom) {
    struct Ink {
        const rt::DrawItem* item;
        double left, right;
    };
    std::vector<Ink> inks;
    for (const rt::DrawItem& item : page.items)
        if (item.kind == rt::DrawItem::Kind::Text && !item.text.trimmed().isEmpty()) {
            const auto [left, right] = inkAcross(item, device, zoom);
            inks.push_back({&item, left, right});
        }
    std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.left < b.left; });
    const auto oneLine = [](const QRect& a, const QRect& b) {
        const int both = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        return both * 2 >= std::min(a.height(), b.height());
    };
    QStringList found;
    for (size_t i = 0; i < inks.size(); ++i) {
        const Ink& a = inks[i];
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const Ink& b = inks[j];
            if (!oneLine(a.item->rect, b.item->rect))
                continue;
            const double apart =
                b.item->font.pointSizeF() * zoom / 100.0 * device->logicalDpiY() / 72.0 / 10.0;
            const double room = b.left - a.right;
            if (room < apart)
                found << QStringLiteral("%1 then %2: \"%3\" then \"%4\" are %5 px apart, need %6")
                             .arg(a.item->name, b.item->name, a.item->text.trimmed(),
                                  b.item->text.trimmed())
                             .arg(room, 0, 'f', 1)
                             .arg(apart, 0, 'f', 1);
            break; // the text next to it on its line
        }
    }
    return found;
}

struct PrintCase {
    const char* name;
    const char* includeTax; // the company's "include tax in the rates"
    int letterheadLines;    // blank lines left at the top of letters and statements
};

class PrintFitTest : public GeneratedHotelTest, public ::testing::WithParamInterface<PrintCase> {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(start(800));
        // The tax as the company window's note names it, on the company and its stays.
        ASSERT_EQ(
            sqlca.execute("UPDATE company_tb SET include_tax = ?, stat_hdr_lines = ?, "
                          "taxname = 'Room Tax'",
                          {QString::fromLatin1(GetParam().includeTax), GetParam().letterheadLines}),
            0);
        ASSERT_EQ(sqlca.execute("UPDATE reservations_tb SET company_taxname = 'Room Tax'"), 0);
        ASSERT_EQ(sqlca.execute("UPDATE company_tb SET country = 'United Kingdom', "
                                "postal_code = 'PO1 2AB'"),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
        rt::ReportPrinter::setSentHook([this](const QString& job, const rt::ReportDocument& doc,
                                              QPaintDevice& device,
                                              int zoom) { measure(job, doc, device, zoom); });
    }
    void TearDown() override {
        rt::ReportPrinter::setSentHook(nullptr);
        GeneratedHotelTest::TearDown();
    }

    // Each text of each page against its box, as drawn on the device.
    void measure(const QString& job, const rt::ReportDocument& doc, QPaintDevice& device,
                 int zoom) {
        printed << window_;
        for (const rt::ReportPage& page : doc.pages) {
            for (const QString& pair : runTogether(page, &device, zoom))
                failures << QStringLiteral("%1 %2.%3").arg(window_, job, pair);
            for (const rt::DrawItem& item : page.items) {
                if (item.kind != rt::DrawItem::Kind::Text || item.text.trimmed().isEmpty())
                    continue;
                const QString need = textNeeds(item, &device, zoom);
                const QString failure =
                    QStringLiteral("%1 %2.%3: %4")
                        .arg(window_, job,
                             item.name +
                                 (item.row ? QStringLiteral(" row %1").arg(item.row) : QString()),
                             need);
                if (!need.isEmpty() && !excepted(failure, kExceptions))
                    failures << failure;
            }
        }
    }

    // A left click on a button of `w` that shows and takes clicks; false when it has none.
    static bool click(rt::Window* w, const char* name) {
        auto* b = qobject_cast<QAbstractButton*>(w->control(QString::fromLatin1(name)));
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        flush();
        return true;
    }

    // A print dialog's print buttons, each while the dialog is still open.
    static void printFrom(rt::Window* dialog) {
        QPointer<rt::Window> guard(dialog);
        for (const char* name : {"cb_print_month", "cb_print_year", "cb_print"})
            if (guard && guard->isOpen())
                click(guard, name);
    }

    // The window's Print button, then the print buttons of the print dialog it opens; a
    // dialog that waits for its answer is pressed when it shows.
    void print(rt::Window* w) {
        if (w->className().startsWith(QLatin1String("w_print"))) {
            printFrom(w);
            return;
        }
        const QString opener = window_;
        window_ = w->className();
        if (click(w, "pb_print") || click(w, "cb_print")) {
            withPrint << window_;
            for (rt::Window* dialog : rt::WindowRegistry::openWindows())
                if (dialog->className().startsWith(QLatin1String("w_print")))
                    printFrom(dialog);
        }
        window_ = opener;
    }

    // The reservation whose guest and address are the longest, with taxes on both its
    // room and its charges: what the letter and the statement print.
    static long longestReservation() {
        long number = 0;
        sqlca.selectInto("SELECT reservation_number FROM reservations_tb "
                         "WHERE tax_amount > 0 AND charges_tax_amount > 0 "
                         "ORDER BY LENGTH(guest_name) + LENGTH(street_address) DESC, "
                         "reservation_number LIMIT 1",
                         {}, {&number});
        return number;
    }

    // The agent with the longest name and the month of its last stay with a commission.
    static gstr_commission longestAgent() {
        gstr_commission c;
        QDate departure;
        sqlca.selectInto("SELECT agent_name, departure_date FROM reservations_tb "
                         "WHERE commission_amount > 0 "
                         "ORDER BY LENGTH(agent_name) DESC, departure_date DESC LIMIT 1",
                         {}, {&c.agent_name, &departure});
        c.month = departure.month();
        c.year = departure.year();
        return c;
    }

    QString window_;
    QStringList withPrint, printed, failures;
};

// Windows with a Print button that print nothing, each for its reason:
const char* const kSilent[] = {
    // The report windows' ancestor has no report of its own.
    "w_report_ancestor",
};

TEST_P(PrintFitTest, EveryPrintedTextHasRoomInItsBox) {
    const long reservation = longestReservation();
    ASSERT_GT(reservation, 0);
    ASSERT_EQ(sqlca.execute("UPDATE reservations_tb SET city = 'Rancho Santa Margarita', "
                            "state_province = 'Newfoundland and Labrador' "
                            "WHERE reservation_number = ?",
                            {reservation}),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    const gstr_commission agent = longestAgent();
    ASSERT_FALSE(agent.agent_name.isEmpty());
    rt::WindowRegistry::setResponseHook([this](rt::Window* w) { print(w); });
    for (const QString& name : rt::registeredWindows()) {
        // The searches, the supplier pop-up and the print dialogs serve another window:
        // the dialogs print from their openers.
        if (name == QLatin1String("w_logon") || name.startsWith(QLatin1String("w_search_")) ||
            name == QLatin1String("w_suppliers2") || name.startsWith(QLatin1String("w_print")))
            continue;
        rt::Parm parm;
        if (name == QLatin1String("w_statement"))
            parm = rt::Parm(double(reservation));
        if (name == QLatin1String("w_confirmation")) {
            gstr_email_parms p;
            p.reservation_number = reservation;
            parm = rt::Parm::of(p);
        }
        if (name == QLatin1String("w_agents_commissions"))
            parm = rt::Parm::of(agent);
        rt::open(name, parm);
        flush();
        QList<QPointer<rt::Window>> windows;
        for (rt::Window* w : rt::WindowRegistry::openWindows())
            windows << w;
        for (const QPointer<rt::Window>& w : windows)
            if (w && w->isOpen())
                print(w);
        closeToFrame();
    }
    withPrint.removeDuplicates();
    printed.removeDuplicates();
    QStringList silent;
    for (const QString& name : withPrint)
        if (!printed.contains(name) && !excepted(name, kSilent))
            silent << name;
    EXPECT_GE(withPrint.size(), 21) << withPrint.join(", ").toStdString();
    EXPECT_TRUE(silent.isEmpty()) << "printed nothing: " << silent.join(", ").toStdString();
    failures.removeDuplicates();
    failures.sort();
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " printed texts do not fit:\n"
                                    << failures.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Company, PrintFitTest,
                         ::testing::Values(PrintCase{"taxesExtra", "No", 0},
                                           PrintCase{"taxesIncludedUnderALetterhead", "Yes", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
