#pragma once

#include <QObject>

class QSocketNotifier;

// Tells when the system's wall clock is set (by the user, or a time service stepping
// it). Where the platform cannot report that, it never fires.
class ClockChangeWatcher : public QObject {
    Q_OBJECT
public:
    explicit ClockChangeWatcher(QObject* parent = nullptr);
    ~ClockChangeWatcher() override;

signals:
    void clockChanged();

private:
    bool arm();
    void readable();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
