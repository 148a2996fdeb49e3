/*
 * Learns of clock changes from a Linux timer descriptor that a socket notifier watches in the
 * event loop. The constructor arms the timer, and a cancelled timer brings control to readable(),
 * which arms it again and emits the signal. If the timer can't be made or armed, no notifier
 * exists and the object stays silent.
 */
#include "calendar/clockchangewatcher.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

ClockChangeWatcher::ClockChangeWatcher(QObject* parent) : QObject(parent) {
#ifdef Q_OS_LINUX
    fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0)
        return;
    if (!arm()) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ClockChangeWatcher::readable);
#endif
}

ClockChangeWatcher::~ClockChangeWatcher() {
#ifdef Q_OS_LINUX
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

bool ClockChangeWatcher::arm() {
#ifdef Q_OS_LINUX
    // A timer far in the future that the kernel cancels whenever the clock is set.
    itimerspec far{};
    far.it_value.tv_sec = 0x7fffffff;
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
#else
    return false;
#endif
}

void ClockChangeWatcher::readable() {
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    // A read fails with ECANCELED when the clock was set; other results are ignored. The timer is
    // armed again before the signal, so it is already watching while the slots run.
    if (n < 0 && errno == ECANCELED) {
        arm();
        emit clockChanged();
    }
#endif
}
