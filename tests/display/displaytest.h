#pragma once

#include "globals/globals.h"
#include "runtime/ui/windowregistry.h"
#include "tests/support/harness.h"

#include <QCoreApplication>

// Resizing tests: no database; every window left open is closed after the test.
class DisplayTest : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void TearDown() override {
        rt::WindowRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LodvaneTest::TearDown();
    }
    static void setFactor(const char* factor) {
        gd_resize_factor = rt::Decimal::fromString(QString::fromUtf8(factor));
    }
};
