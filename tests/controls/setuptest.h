#pragma once

#include "controls/w_setup.h"
#include "security/f_builtin_logon.h"
#include "tests/controls/controlstest.h"

// The set-up windows with the real hub open over the frame, the system manager logged on.
class SetupTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        rt::close(hub);
        flush();
        rt::WindowRegistry::add(QStringLiteral("w_setup"), [] { return new w_setup(); });
        frame->setEnabled(true);
        hub = openWindow<w_setup>("w_setup");
        ASSERT_NE(hub, nullptr);
        gs_user_id = f_builtin_logon_id();
        gs_password.clear();
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    w_setup* setupHub() const { return dynamic_cast<w_setup*>(hub); }
};
