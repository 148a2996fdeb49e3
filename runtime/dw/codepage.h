#pragma once

#include <QByteArray>
#include <QString>

namespace rt {

// The single-byte code pages older file formats declare: dBASE tables written as
// Windows-1252 and Lotus labels read as code page 437. A character a page lacks is
// written as the same stand-in every time.
class CodePage {
public:
    enum Page { Windows1252, Dos437 };
    static constexpr char StandIn = '?';

    static QByteArray encode(const QString& text, Page page);
    static QString decode(const QByteArray& bytes, Page page);
};

} // namespace rt
