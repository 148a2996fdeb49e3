#include "runtime/ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <cstdio>

namespace rt {

namespace {

struct StandIn {
    const char* face;
    const char* family;
};

// Liberation Sans, Serif and Mono share the advance widths of Arial, Times New Roman and
// Courier New. The old bitmap faces of dialogs and small print are closest to Arial.
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},       {"MS Sans Serif", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

constexpr const char* kPackage = "fonts-liberation2";

} // namespace

FontMap::FontMap(const QStringList& installed, Warn warn) : warn_(std::move(warn)) {
    for (const QString& f : installed)
        installed_.insert(f.toLower());
    if (!warn_)
        warn_ = [](const QString& text) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::fflush(stderr);
        };
}

QString FontMap::standIn(const QString& face) {
    for (const StandIn& s : kStandIns)
        if (face.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    return {};
}

QStringList FontMap::projectFamilies() {
    QStringList families;
    for (const StandIn& s : kStandIns)
        if (!families.contains(QLatin1String(s.family)))
            families << QString::fromLatin1(s.family);
    return families;
}

QString FontMap::package() {
    return QString::fromLatin1(kPackage);
}

QString FontMap::family(const QString& face) const {
    const QString s = standIn(face);
    if (s.isEmpty())
        return face;
    if (installed_.contains(s.toLower()))
        return s;
    if (!warned_) {
        warned_ = true;
        warn_(QStringLiteral("The font %1, drawn in place of %2, is not installed, so texts may "
                             "not fit where they are shown or printed. Install the Debian "
                             "package %3.")
                  .arg(s, face, package()));
    }
    return face;
}

QString fontFamily(const QString& face) {
    // The installed families are read once; the program adds none of its own.
    static const FontMap map(QFontDatabase::families());
    return map.family(face);
}

void setFontFace(QFont& font, const QString& face) {
    font.setFamily(fontFamily(face));
}

QFont makeFont(const QString& face, int points) {
    return QFont(fontFamily(face), points);
}

} // namespace rt
