/*
 * Works out where the sun stands at a given second and shades a map by it. SunPositionAt gives the
 * declination and the longitude under the sun; ShadeMap turns them into the sine of the altitude
 * at each pixel, which ShadePixel turns into a darker or lighter colour. Angles pass between
 * functions in degrees, and longitudes count positive to the west.
 */
#include "calendar/sunmath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Degrees to radians as the shading was tuned with, not pi / 180.
constexpr double k = 0.017453292;
} // namespace

SunPosition SunPositionAt(qint64 t) {
    // Days from noon UTC on 1 January 2000, which is 10957.5 days after the start of 1970.
    const double d = double(t) * (1.0 / 86400) - 10957.5;
    const double T = d * (1.0 / 36525);
    const double M = 357.5291 + 35999.0503 * T - 0.0001559 * T * T - 0.00000048 * T * T * T;
    const double m = M * k;
    const double C = (1.9146 - 0.004817 * T - 0.000014 * T * T) * std::sin(m) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * m) + 0.00029 * std::sin(3 * m);
    const double L0 = 280.46645 + 36000.76983 * T + 0.0003032 * T * T;
    const double lambda = (L0 + C) * k;
    const double s = std::sin(lambda) * std::sin(23.43999 * k);
    SunPosition sun;
    // The arcsine of s, in degrees.
    sun.declination = std::atan2(s, std::sqrt(1 - s * s)) / k;
    qint64 secondOfDay = t % 86400;
    // Before 1970 the remainder is negative: -1 becomes 86399.
    if (secondOfDay < 0)
        secondOfDay += 86400;
    // Noon UTC gives 0 and 18:00 gives 90 west.
    sun.hourOffset = double(secondOfDay - 43200) * 0.004166666;
    return sun;
}

double RowLatitude(int y, int rows) {
    return 90 - double(y) / rows * 180;
}

double ColumnLongitude(int x, int columns) {
    return 180 - double(x) / columns * 360;
}

double SolarAltitudeSine(double declination, double hourOffset, double latitude,
                         double westLongitude) {
    const double d = declination * k, h = hourOffset * k, f = latitude * k, l = westLongitude * k;
    // The bracket equals cos(l - h).
    return std::sin(f) * std::sin(d) +
           std::cos(f) * std::cos(d) * (std::sin(l) * std::sin(h) + std::cos(l) * std::cos(h));
}

QRgb ShadePixel(QRgb colour, double z) {
    int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    if (z < 0) {
        // The small power makes dusk steep: z -0.1 already takes 67 from red and green and 50 from
        // blue.
        const double p = std::pow(-z, 0.4);
        r = std::max(0, r - int(170 * p));
        g = std::max(0, g - int(170 * p));
        b = std::max(0, b - int(127 * p));
    } else {
        // The ninth power keeps the glow near the overhead sun: z 0.5 adds nothing, z 1 adds 16,
        // 16 and 19.
        const double q = std::pow(z, 9);
        r = std::min(255, r + int(16 * q));
        g = std::min(255, g + int(16 * q));
        b = std::min(255, b + int(19 * q));
    }
    return qRgba(r, g, b, qAlpha(colour));
}

void ShadeMap(QImage& map, const SunPosition& sun) {
    // The rows are read as QRgb below, so pixels must be 32 bits wide.
    if (map.format() != QImage::Format_RGB32 && map.format() != QImage::Format_ARGB32)
        map = map.convertToFormat(QImage::Format_RGB32);
    const int w = map.width(), h = map.height();
    const double sd = std::sin(sun.declination * k), cd = std::cos(sun.declination * k);
    const double sh = std::sin(sun.hourOffset * k), ch = std::cos(sun.hourOffset * k);
    // The longitude term per column, the latitude factors per row.
    std::vector<double> column(size_t(std::max(w, 0)));
    for (int x = 0; x < w; ++x) {
        const double l = ColumnLongitude(x, w) * k;
        column[size_t(x)] = std::sin(l) * sh + std::cos(l) * ch;
    }
    for (int y = 0; y < h; ++y) {
        const double f = RowLatitude(y, h) * k;
        const double a = std::sin(f) * sd, c = std::cos(f) * cd;
        auto* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = ShadePixel(line[x], a + c * column[size_t(x)]);
    }
}
