/*
 * Gives each test the shell with a recorder in place of its launcher, and helpers that take it to
 * the logon window or through the logon. SetUp installs the recorder before a test calls start(),
 * and TearDown takes everything down in the reverse direction. Windows are looked up by name in
 * the registry rather than held by the fixture.
 */
#pragma once

#include "main/globals.h"
#include "main/lodvane.h"
#include "main/shell_desktop.h"
#include "runtime/ui/window.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <memory>

// Runs the shell's start-up on a fresh data folder; what it would start outside the
// program is recorded in `launched` ("kind: target").
class ShellTest : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }

    void SetUp() override {
        LodvaneTest::SetUp();
        // The recorder captures this fixture, so TearDown must put the previous launcher back
        // before the fixture goes.
        previousLauncher_ = shell_set_launcher([this](const QString& kind, const QString& target) {
            launched << kind + QStringLiteral(": ") + target;
            return launcherAnswer;
        });
    }

    void TearDown() override {
        // Windows close and their deferred deletions run while app still exists; only then is it
        // destroyed.
        rt::WindowRegistry::closeAll();
        flush();
        app.reset();
        rt::KeyTracker::install()->releaseAll();
        shell_set_launcher(std::move(previousLauncher_));
        LodvaneTest::TearDown();
    }

    // The program's start, up to the logon window.
    void start() {
        app = std::make_unique<lodvane>();
        app->setEndHandler([] {});
        app->start();
        flush();
    }

    // Starts and logs on with the built-in logon.
    void startToFrame() {
        messages.allow(QStringLiteral("FIRST LOGON"));
        start();
        logOn(QStringLiteral("vxk"), QStringLiteral("kfw"));
    }

    // A failed ASSERT returns from this helper only, so the caller runs on and must check frame()
    // itself.
    void logOn(const QString& id, const QString& password) {
        rt::Window* w = logon();
        ASSERT_NE(w, nullptr);
        w->control<QLineEdit>(QStringLiteral("sle_user_id"))->setText(id);
        w->control<QLineEdit>(QStringLiteral("sle_password"))->setText(password);
        w->triggerevent(QStringLiteral("cb_ok"), rt::Event::Clicked);
        flush();
    }

    // processEvents() leaves deferred deletions waiting, so they are sent by hand. The rounds
    // repeat because a deletion can post further events, which the next round handles.
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static rt::Window* logon() { return rt::WindowRegistry::instance(QStringLiteral("w_logon")); }
    static rt::Window* frame() { return rt::WindowRegistry::instance(QStringLiteral("w_main")); }

    std::unique_ptr<lodvane> app;
    QStringList launched;
    // Read at each launch, so a test can change it midway.
    bool launcherAnswer = true;

private:
    ShellLauncher previousLauncher_;
};
