#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QFont;

namespace rt {

// The faces the layouts name (Arial, Times New Roman, MS Sans Serif ...) were sized for
// their own metrics. They are drawn in the metric-compatible families of the Liberation
// fonts, chosen here rather than by the machine's font configuration, so that screen,
// printer and PDF measure every text alike on every machine.
class FontMap {
public:
    using Warn = std::function<void(const QString&)>;
    // `installed`: the families the machine has. `warn` is told, once, which package
    // to install when a face's stand-in is missing (by default, on stderr).
    explicit FontMap(const QStringList& installed, Warn warn = {});

    // The family that draws `face`: its stand-in when installed, else `face` itself
    // (the machine's font configuration then picks one).
    QString family(const QString& face) const;

    // The stand-in for `face`, installed or not; empty for a face without one.
    static QString standIn(const QString& face);
    // The families of the project's fonts, and the package that holds them.
    static QStringList projectFamilies();
    static QString package();

private:
    QSet<QString> installed_;
    Warn warn_;
    mutable bool warned_ = false;
};

// The family that draws `face` on this machine (a FontMap of the installed families).
QString fontFamily(const QString& face);
// Sets `font`'s family to the one that draws `face`.
void setFontFace(QFont& font, const QString& face);
// A font of the family that draws `face`, as QFont(family, points) makes it.
QFont makeFont(const QString& face, int points = -1);

} // namespace rt
