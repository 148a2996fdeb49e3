#include "tests/support/childlines.h"

#include "globals/globals.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

QProcessEnvironment childOnThisDatabase(const char* database, const char* dbparm) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (testdb::onPostgres())
        env.insert(QString::fromLatin1(dbparm), sqlca.DbParm);
    else
        env.insert(QString::fromLatin1(database), sqlca.Database);
    return env;
}

bool startChildTest(QProcess& child, const QString& test, const QProcessEnvironment& env) {
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test});
    return child.waitForStarted(10000);
}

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
