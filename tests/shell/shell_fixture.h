/*
 * Drives a whole program start inside the test process and keeps what it would launch from leaving
 * it. SetUp swaps in recording launchers, start() builds the app and pumps events, and logOn()
 * works the logon window's controls by name. TearDown undoes this in reverse, so a derived fixture
 * that overrides either must call this one.
 */
#pragma once

#include "globals/globals.h"
#include "runtime/ui/system.h"
#include "runtime/ui/window.h"
#include "shell/lodvane.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QUrl>
#include <memory>

// Runs the shell's start-up on a fresh data folder; what it would start outside the
// program is recorded in `launched` ("program: path", "open: url").
class ShellTest : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }

    void SetUp() override {
        LodvaneTest::SetUp();
        // The lambdas capture this fixture, so the earlier launchers are kept for TearDown to put
        // back before the fixture is destroyed.
        previousLauncher_ =
            rt::setProgramLauncher([this](const QString& program, const QStringList&) {
                launched << QStringLiteral("program: ") + program;
                return launcherAnswer;
            });
        previousOpener_ = rt::setDesktopOpener([this](const QUrl& url) {
            launched << QStringLiteral("open: ") + url.toString();
            return launcherAnswer;
        });
    }

    void TearDown() override {
        rt::WindowRegistry::closeAll();
        // Runs the deletions that closing the windows queued while the app still exists.
        flush();
        app.reset();
        rt::KeyTracker::install()->releaseAll();
        rt::setProgramLauncher(std::move(previousLauncher_));
        rt::setDesktopOpener(std::move(previousOpener_));
        LodvaneTest::TearDown();
    }

    // The program's start, up to the logon window.
    void start() {
        app = std::make_unique<lodvane>();
        app->setEndHandler([] {});
        app->start();
        flush();
    }

    // Starts and logs on with the built-in logon; the boxes seen so far are forgotten.
    void startToFrame() {
        messages.allow(QStringLiteral("FIRST LOGON"));
        start();
        logOn(QStringLiteral("vxk"), QStringLiteral("kfw"));
        messages.clear();
    }

    // A missing logon window fails the test but returns only from here; the caller, such as
    // startToFrame(), carries on.
    void logOn(const QString& id, const QString& password) {
        rt::Window* w = logon();
        ASSERT_NE(w, nullptr);
        w->control<QLineEdit>(QStringLiteral("sle_user_id"))->setText(id);
        w->control<QLineEdit>(QStringLiteral("sle_password"))->setText(password);
        w->triggerevent(QStringLiteral("cb_ok"), rt::Event::Clicked);
        flush();
    }

    static void flush() {
        // processEvents() leaves deferred deletes queued, so they are sent explicitly; further
        // rounds catch events that handlers or destructors post.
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
    rt::ProgramLauncher previousLauncher_;
    rt::DesktopOpener previousOpener_;
};
