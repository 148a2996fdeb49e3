#include "tests/support/childlines.h"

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
