#pragma once

// The program started on a small generated hotel and logged on as the system manager, for
// the fit tests; and the measure of a laid-out text against its box.

#include "bench/hotel_generator.h"
#include "globals/globals.h"
#include "runtime/dwui/reportpage.h"
#include "runtime/dwui/reportpainter.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowlist.h"
#include "runtime/ui/windowregistry.h"
#include "shell/lodvane.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <functional>
#include <memory>

inline void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class GeneratedHotelTest : public LodvaneTest {
protected:
    // Generates the hotel, starts the program up to its frame on a screen `screenWidth`
    // pixels wide and logs on; `atLogon` sees the log-on window first.
    void start(int screenWidth, const std::function<void(rt::Window*)>& atLogon = {}) {
        HotelSize size;
        size.rooms = 12;
        size.reservations = 120;
        size.years = 2;
        HotelGenerator hotel(size);
        ASSERT_TRUE(hotel.generate(sqlca)) << hotel.error().toStdString();
        messages.allow(QString());
        app_ = std::make_unique<lodvane>();
        app_->setEndHandler([] {});
        app_->start();
        gi_pixel_screenwidth = screenWidth;
        flush();
        rt::Window* logon = rt::WindowRegistry::instance(QStringLiteral("w_logon"));
        ASSERT_NE(logon, nullptr);
        if (atLogon)
            atLogon(logon);
        logon->control<QLineEdit>(QStringLiteral("sle_user_id"))->setText(QStringLiteral("vxk"));
        logon->control<QLineEdit>(QStringLiteral("sle_password"))->setText(QStringLiteral("kfw"));
        logon->triggerevent(QStringLiteral("cb_ok"), rt::Event::Clicked);
        flush();
        frame = rt::WindowRegistry::instance(QStringLiteral("w_main"));
        ASSERT_NE(frame, nullptr);
    }

    // Closes every window but the frame, last opened first.
    void closeToFrame() {
        frame = rt::WindowRegistry::instance(QStringLiteral("w_main"));
        QList<rt::Window*> open = rt::WindowRegistry::openWindows();
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (*it != frame && rt::WindowRegistry::openWindows().contains(*it))
                rt::WindowRegistry::close(*it, nullptr);
        flush();
        // The reservation window stands in for the frame while it is open.
        frame = rt::WindowRegistry::instance(QStringLiteral("w_main"));
        if (!frame)
            frame = rt::open(QStringLiteral("w_main"));
        flush();
    }

    void TearDown() override {
        rt::WindowRegistry::setResponseHook(nullptr);
        rt::WindowRegistry::closeAll();
        flush();
        app_.reset();
        LodvaneTest::TearDown();
    }

    std::unique_ptr<lodvane> app_;
    rt::Window* frame = nullptr;
};

// A failure that one of the test's exceptions begins, each given for its reason.
template <size_t N> bool excepted(const QString& failure, const char* const (&exceptions)[N]) {
    for (const char* e : exceptions)
        if (failure.startsWith(QLatin1String(e)))
            return true;
    return false;
}

// A laid-out text measured as the painter draws it on `device` at `zoom`: 2 pixels in from
// each side, one line unless the box holds two. Empty when it has room, else what it needs
// and has.
inline QString textNeeds(const rt::DrawItem& item, QPaintDevice* device, int zoom) {
    const rt::ReportPainter p(device->logicalDpiX(), device->logicalDpiY(), zoom);
    QFont f = item.font;
    f.setPointSizeF(item.font.pointSizeF() * zoom / 100.0);
    const QFontMetrics fm(f, device);
    const int width = int(p.toPixelsX(item.rect.width())) - 4;
    const int height = int(p.toPixelsY(item.rect.height()));
    // Trailing blanks draw nothing; a text of several lines is measured line by line, and
    // a box that holds two lines wraps.
    QString text = item.text;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    const bool wraps = fm.lineSpacing() * 2 <= height;
    const QRect need =
        fm.boundingRect(QRect(0, 0, width, height), wraps ? int(Qt::TextWordWrap) : 0, text);
    const bool lines = wraps || text.contains(QLatin1Char('\n'));
    if (need.width() <= width && (!lines || need.height() <= height))
        return {};
    return QStringLiteral("\"%1\" needs %2x%3 px, has %4x%5")
        .arg(text)
        .arg(need.width())
        .arg(need.height())
        .arg(width)
        .arg(height);
}
