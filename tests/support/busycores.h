#pragma once

#include <QProcess>
#include <memory>
#include <vector>

// While one lives, every core is kept busy by a process of its own, as other work keeps a
// shared machine busy: then the program reads keys long after the X server took them, and a
// clerk types ahead of the screen.
class BusyCores {
public:
    BusyCores();
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> busy_;
};
