#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What the stress run's files share.
namespace stress {

inline const QString kFrameTitle = QStringLiteral("Lodvane  -  Main Window");

// A tool's output (its errors with it), the tool killed when it takes longer than `ms`.
inline QString runTool(const QString& program, const QStringList& args, int ms = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return QString::fromLocal8Bit(p.readAll());
}

} // namespace stress
