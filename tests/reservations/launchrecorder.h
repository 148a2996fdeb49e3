#pragma once

#include "runtime/ui/system.h"

#include <QStringList>
#include <QUrl>

// Records what would be started outside the program while it lives: "open: url" for the
// desktop's handler, "program: path|arguments" for a program.
class LaunchRecorder {
public:
    LaunchRecorder() {
        previousOpener_ = rt::setDesktopOpener([this](const QUrl& url) {
            launched << QStringLiteral("open: ") + url.toString();
            return true;
        });
        previousLauncher_ = rt::setProgramLauncher([this](const QString& p, const QStringList& a) {
            launched << QStringLiteral("program: ") + p + QLatin1Char('|') +
                            a.join(QLatin1Char(' '));
            return true;
        });
    }
    ~LaunchRecorder() {
        rt::setDesktopOpener(std::move(previousOpener_));
        rt::setProgramLauncher(std::move(previousLauncher_));
    }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    QStringList launched;

private:
    rt::DesktopOpener previousOpener_;
    rt::ProgramLauncher previousLauncher_;
};
