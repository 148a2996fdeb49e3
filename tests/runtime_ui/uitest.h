#pragma once

#include "runtime/ui/windowregistry.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QEvent>

// Window tests: no database; every window still open is closed after the test.
class UiTest : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void TearDown() override {
        rt::WindowRegistry::closeAll();
        rt::WindowRegistry::setResponseHook(nullptr);
        flush();
        LodvaneTest::TearDown();
    }
    // Runs what is queued: posted events, deferred deletions.
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
