// Names in the commands a box gives to paste into a shell: the shell reads each back as
// one word, exactly as written, and a plain name stays as it is.
#include "runtime/postgresdialect.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One name to quote. asIs says whether shellWord() must return it unchanged, which keeps plain
// names readable, or has to alter it.
struct Word {
    const char* name;
    const char* text;
    bool asIs;
};

class ShellWord : public ::testing::TestWithParam<Word> {};

TEST_P(ShellWord, TheShellReadsBackOneWordAsWritten) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QString word = rt::PostgresDialect::shellWord(text);
    EXPECT_EQ(word == text, GetParam().asIs) << word.toStdString();
    QProcess p;
    // printf repeats its format for each argument, so the brackets show how the shell split the
    // line. Hotel Role without quotes would print <Hotel><Role><end>. The closing word shows that
    // the name did not swallow what follows, and an empty name must still count as a word, giving
    // <><end>.
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("printf '<%s>' ") + word +
                                                               QStringLiteral(" end")});
    // The output is complete only once the shell has ended, so the test stops here if it has not.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("<%1><end>").arg(text));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, ShellWord,
                         ::testing::Values(Word{"Plain", "lodvane_c", true},
                                           Word{"Capitals", "HotelRole", true},
                                           Word{"Address", "192.168.1.10", true},
                                           Word{"SocketFolder", "/var/run/postgresql", true},
                                           Word{"Spaces", "Hotel Role", false},
                                           Word{"Accent", "Gästehaus", false},
                                           Word{"BothQuotes", "d'Été \"Port\" ''", false},
                                           Word{"ShellSigns", "$HOME;`echo x` *|cat #\\ ~!", false},
                                           Word{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
