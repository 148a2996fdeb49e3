#include "runtime/ui/fonts.h"
#include "tests/support/harness.h"

#include <QFontInfo>
#include <QStringList>

namespace {

struct StandInCase {
    const char* name;
    const char* face;
    const char* family; // what draws it
};

class FontStandIns : public ::testing::TestWithParam<StandInCase> {};

// Each face the layouts name is drawn in its metric-compatible family, whatever the
// machine's font configuration would have picked; an unknown face is left as named.
TEST_P(FontStandIns, EachFaceIsDrawnInItsStandIn) {
    const StandInCase& c = GetParam();
    EXPECT_EQ(rt::fontFamily(c.face), c.family);
    const QFont f = rt::makeFont(c.face, 9);
    EXPECT_EQ(f.pointSize(), 9);
    if (!rt::FontMap::standIn(c.face).isEmpty()) {
        EXPECT_EQ(QFontInfo(f).family(), c.family) << "the font really drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, FontStandIns,
    ::testing::Values(StandInCase{"arial", "Arial", "Liberation Sans"},
                      StandInCase{"anyCase", "ARIAL", "Liberation Sans"},
                      StandInCase{"timesNewRoman", "Times New Roman", "Liberation Serif"},
                      StandInCase{"courierNew", "Courier New", "Liberation Mono"},
                      StandInCase{"msSansSerif", "MS Sans Serif", "Liberation Sans"},
                      StandInCase{"smallFonts", "Small Fonts", "Liberation Sans"},
                      StandInCase{"other", "DejaVu Serif", "DejaVu Serif"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without its stand-in a face is left to the machine, and the program says once which
// package to install.
TEST(FontMapTest, AMissingStandInIsNamedOnceWithItsPackage) {
    QStringList warnings;
    const rt::FontMap map({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Mono")},
                          [&](const QString& text) { warnings << text; });
    EXPECT_EQ(map.family("Arial"), "Arial");
    EXPECT_EQ(map.family("Times New Roman"), "Times New Roman");
    EXPECT_EQ(map.family("Courier New"), "Liberation Mono");
    EXPECT_EQ(map.family("Arial"), "Arial");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("Liberation Sans")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("fonts-liberation2")) << warnings[0].toStdString();

    // By default the message goes to stderr.
    ::testing::internal::CaptureStderr();
    const rt::FontMap quiet({QStringLiteral("DejaVu Sans")});
    quiet.family("Arial");
    quiet.family("Arial");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fonts-liberation2"), std::string::npos) << err;
    EXPECT_EQ(err.find("fonts-liberation2"), err.rfind("fonts-liberation2")) << err;
}

} // namespace
