/*
 * Runs one endless shell loop per core from construction on, keeps those that started, and kills
 * and waits for them on destruction.
 */
#include "tests/support/busycores.h"

#include <QThread>

BusyCores::BusyCores() {
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        if (p->waitForStarted(5000))
            busy_.push_back(std::move(p));
    }
}

BusyCores::~BusyCores() {
    for (const auto& p : busy_) {
        p->kill();
        p->waitForFinished(5000);
    }
}
