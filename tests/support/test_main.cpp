#include "tests/support/printers.h"
#include "tests/support/projectfonts.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Without the project's fonts every test fails with the one message that names the
// packages, rather than with texts measured in whatever fonts the machine has.
class ProjectFonts : public ::testing::Environment {
public:
    void SetUp() override {
        const QString missing = MissingProjectFonts();
        ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    }
};

} // namespace

// Every test program creates the Qt application first, always offscreen, with the
// project's fonts only, and sees none of the machine's printers.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseProjectFonts();
    const TestPrinters printers;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ProjectFonts);
    return RUN_ALL_TESTS();
}
