/*
 * Gives tests of the month report windows a set of static helpers that keep no state of their own.
 * add() writes a reservation, openReport() opens a window, and display() types a period and runs
 * the list. The other helpers read back the field, the message, the rows and the selection, or
 * work the list with the mouse and the print dialog. A reservation has to be added before the
 * display that should list it.
 */
#pragma once

#include "reports/occupancy/month_report_window.h"
#include "runtime/dwui/monthyear.h"
#include "tests/reports/occupancytest.h"

#include <QApplication>
#include <QTest>
#include <QTime>

// The bookings and check-out reports over reservations of the test's own making, opened
// from the frame's stand-in unless the reservation window's flag is set.
class MonthReportTest : public OccupancyTest {
protected:
    struct Booking {
        qint64 number;
        qint64 room;
        QDate arrival, departure;
        const char* guest = "Smith, Ann"; // stored as typed, and inverted
        const char* confirmed = "Yes";
        const char* rent = "100.00";
        const char* balance = "100.00";
        QTime checkOut = QTime(11, 0);
    };
    static void add(const Booking& b) {
        const QString guest = QString::fromLatin1(b.guest);
        // Turns "Smith, Ann" into "Ann Smith": the part after the first ", ", a space, then the
        // part before it. A name without ", " comes out whole with a space in front.
        const QString inverted = guest.section(QLatin1String(", "), 1) + QLatin1Char(' ') +
                                 guest.section(QLatin1String(", "), 0, 0);
        exec(QStringLiteral("INSERT INTO reservations_tb (reservation_number, room_number, "
                            "guest_name, inverted_guest_name, arrival_date, check_in_time, "
                            "departure_date, check_out_time, confirmed, room_rent, balance_due) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {b.number, b.room, guest, inverted, b.arrival, QTime(14, 0), b.departure, b.checkOut,
              QString::fromLatin1(b.confirmed), rt::Decimal::fromString(b.rent),
              rt::Decimal::fromString(b.balance)});
    }
    // Null when the window opened is not a MonthReportWindow, so the caller has to check.
    static MonthReportWindow* openReport(const char* name) {
        return dynamic_cast<MonthReportWindow*>(rt::open(QString::fromLatin1(name)));
    }
    static QString field(MonthReportWindow* w) { return rt::text(w->control("em_date")); }
    static void display(MonthReportWindow* w, const QString& typed) {
        rt::setText(w->control("em_date"), typed);
        w->cb_display_clicked();
    }
    // isVisibleTo() asks whether the text would show if the window did, so this works on a window
    // not yet on screen. Hidden text counts as no message.
    static QString message(MonthReportWindow* w) {
        QWidget* m = w->control("st_message");
        return m->isVisibleTo(w) ? rt::text(m) : QString();
    }
    static QList<qint64> reservations(MonthReportWindow* w) {
        QList<qint64> out;
        rt::DataWindow* dw = w->dw_datawindow();
        for (long r = 1; r <= dw->rowcount(); ++r)
            out << dw->getitemnumber(r, MonthReport::reservation_number).toLongLong();
        return out;
    }
    static long selectedRow(MonthReportWindow* w) { return w->dw_datawindow()->getselectedrow(0); }
    // A click (or a double-click) with the mouse on `object` of `row` (0: a heading).
    static void click(MonthReportWindow* w, const QString& object, long row, bool twice = false) {
        rt::DataWindow* dw = w->dw_datawindow();
        const QPoint at = dw->pointOf(object, row);
        // A failure here leaves just this helper; the calling test goes on without the click.
        ASSERT_NE(at, QPoint(-1, -1)) << object.toStdString();
        QTest::mouseMove(dw->viewport(), at);
        if (twice)
            QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at);
    }
    // Prints the list through the print dialog and reads the PDF back.
    static QString print(MonthReportWindow* w) {
        w->triggerevent("pb_print", rt::Event::Clicked);
        rt::Window* dialog = rt::WindowRegistry::instance("w_print");
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return {};
        dialog->triggerevent("cb_print", rt::Event::Clicked);
        // The PDF is named after the data object in use. Runs of white space become one space, so
        // a text broken over lines can still be matched.
        return pdfText(w->dw_datawindow()->dataobject() + QStringLiteral(".pdf")).simplified();
    }
};
