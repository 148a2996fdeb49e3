#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The next line that a child test program says after `prefix`, the prefix taken off; every
// line read on the way is kept in `log`. "" when the child ended or kept silent for `ms`.
QString nextSaid(QProcess& child, const QString& prefix, QStringList& log, int ms = 60000);
