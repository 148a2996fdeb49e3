#pragma once

#include "tests/stress/screen.h"
#include "tests/stress/steps.h"
#include "tests/stress/windows.h"
#include "tests/support/xdisplay.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <random>

struct StressOptions {
    QString program;  // lodvane; lodvane-calendar and bench/generate are found beside it
    QString generate; // the hotel generator
    int reservations = 60;
    int steps = 300;      // per seed
    qint64 seedMs = 0;    // the time a seed's steps may take (0: no limit)
    bool keep = false;    // the seed's folder is kept
    bool verbose = false; // each step is said as it is sent
};

// What a seed's run came to.
struct SeedReport {
    int steps = 0;
    int events = 0;
    int starts = 0;
    QStringList faults;
    QStringList steplog; // every step sent, numbered from 1
    QStringList notes;
    QMap<QString, int> onTop; // the steps sent to each window, by its title
    QSet<QString> reached;    // the windows of the table that were on top
};

// One seed's run: a fresh data folder with a generated hotel, an X display of its own (with
// or without a window manager), the program started there and logged on, then the seed's
// steps sent as real input, then every window closed, Exit, and the database checked.
class StressSeed {
public:
    StressSeed(const StressOptions& options, quint64 seed, bool windowManager);
    SeedReport run();
    SeedReport tour();

private:
    bool setUp();
    bool startProgram();
    bool logOn();
    // Each says the title of the window on top as it was sent.
    QString play(const Step& step);
    QString send(const Input& in);
    bool programEnded(const QString& when);
    void open(const ShownWindow& top, int choice);
    bool perform(const ShownWindow& top, const StressWindow& w);
    bool leadsToFresh(const StressWindow& w) const;
    void seen(const ShownWindow& top);
    void kill(const QString& why);
    void closeEverything();
    void exitFromTheMenu();
    void checkAfter();
    void checkBooks();

    // Input as a person gives it: keys, clicks, the close box.
    void key(const QString& name);
    void clickAt(const QPoint& p, bool twice = false);
    void closeBox(const ShownWindow& w);
    void bringUp(const ShownWindow& w);
    void openFrameMenu(const ShownWindow& frame);

    std::vector<ShownWindow> shown();
    const ShownWindow* frame(const std::vector<ShownWindow>& ws) const;
    const ShownWindow* titled(const std::vector<ShownWindow>& ws, const QString& title) const;
    bool waitFor(const std::function<bool()>& done, int ms);
    QString signature();
    QList<qint64> programPids();
    QString stackOf(qint64 pid);
    QString coreStacks();
    void fault(const QString& what);

    const StressOptions& o_;
    const quint64 seed_;
    const bool wm_;
    QTemporaryDir dir_;
    QString home_;
    XDisplay x_;
    Screen screen_;
    QProcess program_;
    SeedReport report_;
    QString errFile_;
    QElapsedTimer clock_;
    int cores_ = 0;       // cores read so far
    bool killed_ = false; // the run stopped the program itself
    bool inBurst_ = false;
    std::mt19937_64 choices_; // the run's own choices, from the seed
};
