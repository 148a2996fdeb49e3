/*
 * Checks the arithmetic behind the sun clock: where the sun stands at an instant, how high it is
 * over each map pixel, and how that height changes the pixel's colour. SunPositionAt feeds
 * SolarAltitudeSine, whose result ShadePixel takes, and ShadeMap does the whole chain for an
 * image. The first tests look at single links and the last one at all of them together.
 */
#include "calendar/sunmath.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {
qint64 Seconds(int y, int mo, int d, int h) {
    return QDateTime(QDate(y, mo, d), QTime(h, 0), Qt::UTC).toSecsSinceEpoch();
}

// The brightest pixel of the map for a sun position.
QPoint Brightest(const SunPosition& sun) {
    QPoint best;
    // Below any possible sine, so the first pixel is always taken. Since only a greater value
    // replaces it, the topmost and then leftmost of equal pixels wins.
    double top = -2;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const double z = SolarAltitudeSine(sun.declination, sun.hourOffset, RowLatitude(y),
                                               ColumnLongitude(x));
            if (z > top) {
                top = z;
                best = {x, y};
            }
        }
    return best;
}
} // namespace

struct SunCase {
    const char* name;
    qint64 t;
    double declination, hourOffset;
    QPoint brightest;
};
class SunPositions : public ::testing::TestWithParam<SunCase> {};

TEST_P(SunPositions, PutTheSunOverTheRightPixel) {
    const SunCase& c = GetParam();
    const SunPosition sun = SunPositionAt(c.t);
    EXPECT_NEAR(sun.declination, c.declination, 0.0005);
    // The tolerance is narrow on purpose: for the evening case a plain 90 is off by 0.0000144 and
    // would fail.
    EXPECT_NEAR(sun.hourOffset, c.hourOffset, 0.0000005);
    EXPECT_EQ(Brightest(sun), c.brightest);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, SunPositions,
    ::testing::Values(
        SunCase{"juneSolsticeNoon", Seconds(2000, 6, 21, 12), 23.439, 0, {200, 74}},
        SunCase{
            "decemberSolsticeEvening", Seconds(2000, 12, 21, 18), -23.440, 89.9999856, {100, 126}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SunClock, JuneNoonHasTheNorthInDayAndTheSouthInNight) {
    const SunPosition sun = SunPositionAt(Seconds(2000, 6, 21, 12));
    auto rowSides = [&](int y) {
        int day = 0;
        // Counts the day pixels of a row by adding up comparisons; a height of exactly zero counts
        // as day, as it does in the shading.
        for (int x = 0; x < 400; ++x)
            day += SolarAltitudeSine(sun.declination, sun.hourOffset, RowLatitude(y),
                                     ColumnLongitude(x)) >= 0;
        return day;
    };
    // With the sun at 23.439 degrees, day lasts all round above 90 - 23.439 = 66.561. Row 26 lies
    // at 66.6 and is all day, row 27 at 65.7 is not; rows 174 and 173 mirror this in the south.
    EXPECT_EQ(rowSides(26), 400);
    EXPECT_LT(rowSides(27), 400);
    EXPECT_EQ(rowSides(174), 0);
    EXPECT_GT(rowSides(173), 0);
}

struct ShadeCase {
    const char* name;
    QRgb in;
    double z;
    QRgb out;
};
class Shading : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(Shading, DarkensNightAndBrightensHighSun) {
    const ShadeCase& c = GetParam();
    EXPECT_EQ(ShadePixel(c.in, c.z), c.out);
}

// Below zero the colour darkens, blue less than the rest: white at -1 drops to a third, 85, in red
// and green but only to about half, 128, in blue. From 0 to 0.5 nothing changes. High sun then
// adds light, about 6 per channel at 0.9 and 10 at 0.95, and stops at 255.
INSTANTIATE_TEST_SUITE_P(
    Calendar, Shading,
    ::testing::Values(ShadeCase{"whiteAtDeepNight", qRgb(255, 255, 255), -1, qRgb(85, 85, 128)},
                      ShadeCase{"blackStaysBlack", qRgb(0, 0, 0), -0.5, qRgb(0, 0, 0)},
                      ShadeCase{"nearTheLine", qRgb(200, 200, 200), -0.01, qRgb(174, 174, 180)},
                      ShadeCase{"tenthBelow", qRgb(200, 200, 200), -0.1, qRgb(133, 133, 150)},
                      ShadeCase{"halfBelow", qRgb(200, 200, 200), -0.5, qRgb(72, 72, 104)},
                      ShadeCase{"onTheLineKeeps", qRgb(10, 20, 30), 0, qRgb(10, 20, 30)},
                      ShadeCase{"halfUpAddsNothing", qRgb(10, 20, 30), 0.5, qRgb(10, 20, 30)},
                      ShadeCase{"highSun", qRgb(10, 20, 30), 0.9, qRgb(16, 26, 37)},
                      ShadeCase{"higherSun", qRgb(10, 20, 30), 0.95, qRgb(20, 30, 41)},
                      ShadeCase{"overheadCapsAtWhite", qRgb(250, 250, 250), 1,
                                qRgb(255, 255, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SunClock, TheWholeMapShadesAsEachPixelWould) {
    QImage map(400, 200, QImage::Format_RGB32);
    // With one colour everywhere, differences in the result can come only from the position.
    map.fill(qRgb(120, 160, 200));
    const SunPosition sun = SunPositionAt(Seconds(2000, 12, 21, 18));
    ShadeMap(map, sun);
    // Two opposite corners catch a loop that stops short, (100, 126) is the brightest pixel for
    // this instant, and the last point lies in between.
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 126), QPoint(399, 199), QPoint(250, 60)})
        EXPECT_EQ(map.pixel(p),
                  ShadePixel(qRgb(120, 160, 200),
                             SolarAltitudeSine(sun.declination, sun.hourOffset, RowLatitude(p.y()),
                                               ColumnLongitude(p.x()))))
            << p.x() << "," << p.y();
}
