// The end of a seed: every window closed as a clerk closes them, Exit from the frame's menu,
// then what the seed left checked: the programs' words, their cores, the file and the books.
#include "tests/stress/stressrun.h"
#include "tests/stress/stresstools.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <csignal>

using namespace stress;

namespace {
// What a program says on its errors only when it went wrong: a sanitizer's report, a crash,
// Qt's fatal message (QT_MESSAGE_PATTERN below puts the kind before each message).
const char* const kFaultSigns[] = {"ERROR: AddressSanitizer", "runtime error:", "Segmentation",
                                   "fatal: "};

} // namespace

// Every window but the frame closed, as a person would: Escape, the close box, an answer to
// a box; the calendar by its File > Exit key.
void StressSeed::closeEverything() {
    QElapsedTimer t;
    t.start();
    // Each window (and each box, by its title) gets the answers in turn, so that a close that
    // asks a question which Escape cancels is answered otherwise the next time.
    QHash<QString, int> attempts;
    while (t.elapsed() < 120000) {
        QCoreApplication::processEvents();
        if (program_.state() == QProcess::NotRunning) {
            programEnded(QStringLiteral("while its windows were closed"));
            return;
        }
        const std::vector<ShownWindow> ws = shown();
        const ShownWindow* f = frame(ws);
        if (f && ws.size() == 1)
            return;
        // A window on its way may hide the one below first.
        if (ws.empty()) {
            waitFor([this] { return !shown().empty(); }, 10000);
            continue;
        }
        const QString now = signature();
        // The topmost window that is not the frame, unless it has had every answer and is
        // still there: a window raised over the one it opened, which it waits for, takes
        // nothing, and the clerk turns to the window below it.
        const ShownWindow* target = nullptr;
        int fewest = 0;
        for (auto w = ws.rbegin(); w != ws.rend(); ++w) {
            const int rounds = attempts.value(QString::number(w->pid) + w->title) / 8;
            if (!w->title.startsWith(kFrameTitle) && (!target || rounds < fewest)) {
                target = &*w;
                fewest = rounds;
            }
        }
        if (!target)
            break;
        if (&ws.back() != target && !target->popup)
            bringUp(*target);
        const bool calendar = target->pid != program_.processId();
        const int tries = attempts[QString::number(target->pid) + target->title]++;
        static const char* const kAnswers[] = {"Escape", "close", "n",      "Escape",
                                               "Return", "close", "Escape", "y"};
        static const char* const kCalendar[] = {"ctrl+q", "Escape", "close", "Return"};
        // The calendar's File > Exit asks first: Yes (its default) is the answer, or the
        // next Ctrl+Q asks again.
        const bool calendarExit =
            calendar && target->title.trimmed().startsWith(QLatin1String("Exit "));
        const QString what = calendarExit ? QStringLiteral("Return")
                                          : QString::fromLatin1(calendar ? kCalendar[tries % 4]
                                                                         : kAnswers[tries % 8]);
        if (what == QLatin1String("close"))
            closeBox(*target);
        else
            key(what);
        waitFor([this, &now] { return signature() != now; }, 3000);
    }
    QStringList titles;
    for (const ShownWindow& w : shown())
        titles << w.title;
    fault(QStringLiteral("windows that do not close: %1\n%2")
              .arg(titles.join(QStringLiteral(" | ")), stackOf(program_.processId())));
}

// Exit from the frame's Action menu, its last item; boxes that ask are answered Yes.
void StressSeed::exitFromTheMenu() {
    // A calendar that a late step started may show its windows only now (slow to start in a
    // sanitizer build), over the frame, and take the click or the keys meant for the menu: its
    // windows are closed as the others were, and Exit chosen again.
    for (int tries = 0; tries < 3; ++tries) {
        if (tries > 0) {
            closeEverything();
            if (!report_.faults.isEmpty() || program_.state() == QProcess::NotRunning)
                return;
        }
        const std::vector<ShownWindow> ws = shown();
        const ShownWindow* f = frame(ws);
        if (!f) {
            fault(QStringLiteral("no frame to exit from"));
            return;
        }
        bringUp(*f);
        openFrameMenu(*f);
        const bool open = waitFor(
            [this] {
                const auto now = shown();
                return !now.empty() && now.back().popup && now.back().pid == program_.processId();
            },
            5000);
        if (!open)
            continue;
        key(QStringLiteral("Up"));
        key(QStringLiteral("Return"));
        // A box the program asks with is answered, whatever else is shown over it.
        const bool ended = waitFor(
            [this] {
                const auto now = shown();
                for (auto w = now.rbegin(); w != now.rend(); ++w) {
                    if (w->pid != program_.processId())
                        continue;
                    if (w->title.startsWith(kFrameTitle))
                        break;
                    report_.notes << QStringLiteral("Exit asked: ") + w->title;
                    if (&*w != &now.back() && !w->popup)
                        bringUp(*w);
                    key(w->popup ? QStringLiteral("Escape") : QStringLiteral("Return"));
                    QTest::qWait(500);
                    break;
                }
                return program_.state() == QProcess::NotRunning;
            },
            30000);
        if (ended) {
            programEnded(QStringLiteral("at Exit"));
            return;
        }
    }
    QStringList titles;
    for (const ShownWindow& w : shown())
        titles << w.title;
    fault(QStringLiteral("Exit from the frame's menu did not end the program; shown: %1\n%2")
              .arg(titles.join(QStringLiteral(" | ")), stackOf(program_.processId())));
}

void StressSeed::checkAfter() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(10000);
    }
    // The calendar ends with the seed; what is still running is stopped by its number.
    for (qint64 pid : programPids()) {
        report_.notes << QStringLiteral("still running at the end: %1").arg(pid);
        ::kill(pid_t(pid), SIGKILL);
    }
    QFile err(errFile_);
    if (err.open(QIODevice::ReadOnly)) {
        const QString said = QString::fromLocal8Bit(err.readAll());
        for (const char* sign : kFaultSigns) {
            const qsizetype at = said.indexOf(QLatin1String(sign));
            if (at >= 0)
                fault(QStringLiteral("the program said \"%1\":\n%2")
                          .arg(QLatin1String(sign), said.mid(qMax<qsizetype>(0, at - 200), 6000)));
        }
    }
    const QString cores = coreStacks();
    if (!cores.isEmpty())
        fault(QStringLiteral("a program left a core:\n") + cores);
    checkBooks();
    QFile calls(dir_.path() + QStringLiteral("/desktop-calls.log"));
    if (calls.open(QIODevice::ReadOnly))
        report_.notes
            << QStringLiteral("desktop handler asked %1 times").arg(calls.readAll().count('\n'));
}

// The file whole, and the books as the program keeps them: no charge or payment without its
// reservation, and each reservation's totals and balance those its rows make (the payments',
// the charges' and their taxes' sums, each rounded to the cent; the balance the rent, tax,
// charges and their tax less the payments, the discount and, where it is subtracted, the
// deposit).
void StressSeed::checkBooks() {
    const QString db = home_ + QStringLiteral("/Lodvane.db");
    auto ask = [&db](const char* sql) {
        return runTool(QStringLiteral("sqlite3"), {db, QString::fromLatin1(sql)}).trimmed();
    };
    const QString integrity = ask("pragma integrity_check");
    if (integrity != QLatin1String("ok")) {
        fault(QStringLiteral("the database's integrity check says: ") + integrity);
        return;
    }
    const QString orphans =
        ask("SELECT 'charge ' || reservation_number || '/' || charge_no FROM charges_tb c"
            " WHERE NOT EXISTS (SELECT 1 FROM reservations_tb r"
            " WHERE r.reservation_number = c.reservation_number)"
            " UNION ALL SELECT 'payment ' || reservation_number || '/' || payment_no"
            " FROM payments_tb p WHERE NOT EXISTS (SELECT 1 FROM reservations_tb r"
            " WHERE r.reservation_number = p.reservation_number) LIMIT 20");
    if (!orphans.isEmpty())
        fault(QStringLiteral("rows without their reservation:\n") + orphans);
    const QString totals =
        ask("SELECT reservation_number || ': payments ' || guest_payments || ' (rows ' || pay ||"
            " '), charges ' || guest_charges || ' (rows ' || chg || '), tax ' ||"
            " charges_tax_amount || ' (rows ' || tax || '), balance ' || balance_due ||"
            " ' (worked out ' || bal || ')' FROM (SELECT t.*, COALESCE(ROUND(room_rent +"
            " tax_amount + chg + tax - pay - discount - CASE WHEN subtract_deposit = 'Yes' THEN"
            " deposit_received ELSE 0 END, 2), 0) AS bal FROM (SELECT r.*,"
            " COALESCE((SELECT ROUND(SUM(payment_amount), 2) FROM payments_tb x"
            "  WHERE x.reservation_number = r.reservation_number), 0) AS pay,"
            " COALESCE((SELECT ROUND(SUM(charge_amount), 2) FROM charges_tb x"
            "  WHERE x.reservation_number = r.reservation_number), 0) AS chg,"
            " COALESCE((SELECT ROUND(SUM(charge_tax_amount), 2) FROM charges_tb x"
            "  WHERE x.reservation_number = r.reservation_number), 0) AS tax"
            " FROM reservations_tb r) t) WHERE ROUND(guest_payments, 2) IS NOT pay OR"
            " ROUND(guest_charges, 2) IS NOT chg OR ROUND(charges_tax_amount, 2) IS NOT tax OR"
            " ROUND(balance_due, 2) IS NOT bal LIMIT 20");
    if (!totals.isEmpty())
        fault(QStringLiteral("reservations whose totals or balance are not their rows':\n") +
              totals);
}
