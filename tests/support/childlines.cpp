#include "tests/support/childlines.h"

#include <QCoreApplication>
#include <QElapsedTimer>

QString nextSaid(QProcess& child, const QString& prefix, QStringList& log, int ms) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            log << line;
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        if (child.state() == QProcess::NotRunning || t.elapsed() > ms)
            return QString();
        child.waitForReadyRead(100);
    }
}

bool ChildTest::start(const QString& filter, const QProcessEnvironment& env) {
    p_.setProcessEnvironment(env);
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    return p_.waitForStarted(10000);
}

void ChildTest::tell(const QByteArray& line) {
    p_.write(line + '\n');
    p_.waitForBytesWritten(5000);
}

ChildTest::~ChildTest() {
    if (!p_.waitForFinished(30000))
        p_.kill();
    p_.waitForFinished(5000);
}
