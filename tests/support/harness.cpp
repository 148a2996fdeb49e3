#include "tests/support/harness.h"

#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/profile.h"

#include <QDir>

MessageScript::MessageScript() {
    previous_ = rt::SetMessageAnswerer([this](const rt::MessageRequest& r) { return answer(r); });
}

MessageScript::~MessageScript() {
    rt::SetMessageAnswerer(std::move(previous_));
}

void MessageScript::expect(const QString& titlePart, int answer, std::optional<bool> check) {
    script_.push_back({titlePart, answer, check});
}

void MessageScript::allow(const QString& titlePart, int answer) {
    standing_.push_back({titlePart, answer, {}});
}

QStringList MessageScript::log() const {
    QStringList l;
    for (const auto& r : shown_)
        l << r.title + QStringLiteral(": ") + r.text;
    return l;
}

int MessageScript::answer(const rt::MessageRequest& r) {
    shown_.push_back(r);
    shown_.back().checked = nullptr; // the caller's flag lives only during the call
    if (!script_.empty() && r.title.contains(script_.front().titlePart)) {
        int a = script_.front().answer;
        if (script_.front().check && r.checked)
            *r.checked = *script_.front().check;
        script_.pop_front();
        return a;
    }
    for (const Entry& e : standing_)
        if (r.title.contains(e.titlePart))
            return e.answer;
    ADD_FAILURE() << "unexpected message box: " << r.title.toStdString() << ": "
                  << r.text.toStdString();
    return r.defaultButton;
}

void LodvaneTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    oldHome_ = qgetenv("LODVANE_HOME");
    qputenv("LODVANE_HOME", dir_.path().toUtf8());
    fixClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    f_init_globals();
    if (connectOnSetUp())
        connectDatabase();
}

void LodvaneTest::TearDown() {
    if (sqlca.isConnected()) {
        sqlca.rollback();
        sqlca.disconnect();
    }
    rt::Clock::fix(QDateTime());
    EXPECT_EQ(messages.pending(), 0) << "scripted message boxes never shown";
    if (oldHome_.isNull())
        qunsetenv("LODVANE_HOME");
    else
        qputenv("LODVANE_HOME", oldHome_);
}

void LodvaneTest::setIni(const QString& section, const QString& key, const QString& value) {
    ASSERT_EQ(rt::SetProfileString(dataPath(QStringLiteral("Lodvane.ini")), section, key, value),
              1);
}

QString LodvaneTest::dataPath(const QString& name) const {
    return dir_.path() + QLatin1Char('/') + name;
}

void LodvaneTest::connectDatabase() {
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = dataPath(QStringLiteral("Lodvane.db"));
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
}

void LodvaneTest::fixClock(const QDateTime& at) {
    rt::Clock::fix(at);
}
