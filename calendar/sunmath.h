#pragma once

#include <QImage>
#include <QtGlobal>

// Where the sun stands for the Sun Clock's day and night shading of its 400 x 200 map.

struct SunPosition {
    double declination = 0; // degrees
    double hourOffset = 0;  // west longitude under the sun, degrees
};

// The sun at `t` whole seconds since 1970-01-01 00:00 UTC (no equation of time).
SunPosition SunPositionAt(qint64 t);
// Latitude of a map row (positive north) and longitude of a column (positive west).
double RowLatitude(int y, int rows = 200);
double ColumnLongitude(int x, int columns = 400);
// The sine of the sun's altitude at a place; all angles in degrees.
double SolarAltitudeSine(double declination, double hourOffset, double latitude,
                         double westLongitude);
// One pixel darkened at night (z < 0) or brightened under a high sun.
QRgb ShadePixel(QRgb colour, double z);
// Shades a whole map in place; sines are taken once per row and per column.
void ShadeMap(QImage& map, const SunPosition& sun);
