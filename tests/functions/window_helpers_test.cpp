/*
 * Checks the small helpers that act on a window or on the desktop: centring, background colour,
 * company name, enabling and the mouse nudge. They take part of their input from globals such as
 * gs_current_window and gs_company_name, so a test sets those before the call and then reads the
 * result back from the widget.
 */
#include "functions/window_helpers.h"

#include "hotel_test.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

class WindowHelpers : public HotelTest {
protected:
    // The screen is measured in the window's own units, so the cases hold at any resolution.
    int screenUnitsX() const {
        return rt::pixelsToUnitsX(QGuiApplication::primaryScreen()->size().width());
    }
    int screenUnitsY() const {
        return rt::pixelsToUnitsY(QGuiApplication::primaryScreen()->size().height());
    }
    rt::Window window;
};

TEST_F(WindowHelpers, CentreIsTruncatedTowardZero) {
    const struct {
        int widthLess, heightLess, x, y;
    } cases[] = {
        {101, 101, 50, 50},   // 101 units narrower: 50.5 gives 50
        {-501, -3, -250, -1}, // wider than the screen: -250.5 gives -250
        {0, 0, 0, 0},
        {1000, 2, 500, 1},
    };
    for (const auto& c : cases) {
        // The start position 7, 9 matches no expected result, so a call that moved nothing would
        // fail.
        rt::setUnitGeometry(&window,
                            {7, 9, screenUnitsX() - c.widthLess, screenUnitsY() - c.heightLess});
        f_center_window(window);
        const rt::UnitRect r = rt::unitGeometry(&window);
        EXPECT_EQ(r.x, c.x) << c.widthLess;
        EXPECT_EQ(r.y, c.y) << c.heightLess;
        // Centring must move the window without resizing it.
        EXPECT_EQ(r.width, screenUnitsX() - c.widthLess);
    }
}

TEST_F(WindowHelpers, WindowColourComesFromTheCurrentWindowsRow) {
    run("INSERT INTO color_tb (window_name, color_code) VALUES ('w_bookings', '16711680')");
    run("INSERT INTO color_tb (window_name, color_code) VALUES ('w_empty', '')");
    // A colour that no row holds, to show whether a call changed anything.
    rt::setBackColor(&window, 255);

    gs_current_window = QStringLiteral("w_nothing_stored");
    f_set_windowcolor(window);
    EXPECT_EQ(rt::backColor(&window), 255);

    // A row with an empty code must leave the colour alone, just as a missing row does.
    gs_current_window = QStringLiteral("w_empty");
    f_set_windowcolor(window);
    EXPECT_EQ(rt::backColor(&window), 255);

    // The key is gs_current_window, whatever window is passed.
    gs_current_window = QStringLiteral("w_bookings");
    f_set_windowcolor(window);
    EXPECT_EQ(rt::backColor(&window), 16711680);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(WindowHelpers, CompanyNameGoesIntoTheText) {
    QLabel st_company;
    gs_company_name = QStringLiteral("Harbour Inn");
    f_company_name(&st_company);
    EXPECT_EQ(st_company.text(), "Harbour Inn");
}

TEST_F(WindowHelpers, EnableAndDisableByTheExactWord) {
    f_enable_window(window, "Disable");
    EXPECT_FALSE(window.isEnabled());
    // Tried while the window is disabled, so a word wrongly accepted would show. The "disable"
    // spellings below are tried while it is enabled.
    for (const QString& word : {QStringLiteral("enable"), QStringLiteral("ENABLE"), QString(),
                                QStringLiteral("Enabled")}) {
        f_enable_window(window, word);
        EXPECT_FALSE(window.isEnabled()) << word.toStdString();
    }
    f_enable_window(window, "Enable");
    EXPECT_TRUE(window.isEnabled());
    for (const QString& word : {QStringLiteral("disable"), QStringLiteral("DISABLE")}) {
        f_enable_window(window, word);
        EXPECT_TRUE(window.isEnabled()) << word.toStdString();
    }
}

TEST_F(WindowHelpers, MouseEndsWhereItWas) {
    QCursor::setPos(123, 45);
    const QPoint before = QCursor::pos();
    // Confirms that the cursor can be placed here at all; otherwise the last comparison would
    // prove little.
    EXPECT_EQ(before, QPoint(123, 45));
    f_movemouse();
    EXPECT_EQ(QCursor::pos(), before);
}
