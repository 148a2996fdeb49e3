#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, every file this process writes is cut at `bytes`: a write past it fails
// ("File too large"), and the signal that would end the process is ignored, as the
// programs' start has it ignored (a test that does not run that start stands in for it).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int) = nullptr;
};

// For the rest of the process, every file it writes is cut at `bytes`, as `ulimit -f` sets
// it, and the signal a write past it sends does what the program made of it: only for a
// process of its own, which the signal may end. False when the limit could not be set.
inline bool LowerFileSizeLimit(rlim_t bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
