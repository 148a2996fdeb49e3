#include "runtime/ui/printersettings.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/runtime_ui/uitest.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

struct PrintDialogCase {
    const char* name;
    bool print;
    int copiesAsked;
    int rc;
    int copiesGiven;
};

class PrintDialogAnswers : public UiTest, public ::testing::WithParamInterface<PrintDialogCase> {
protected:
    void TearDown() override {
        rt::PrinterSettings::setPrintDialogAnswerer(nullptr);
        UiTest::TearDown();
    }
};

TEST_P(PrintDialogAnswers, PrintOrCancelWithTheCopiesAskedForEvenWithoutAPrinter) {
    const PrintDialogCase& c = GetParam();
    rt::PrintDialogRequest seen;
    rt::PrinterSettings::setPrintDialogAnswerer([&](rt::PrintDialogRequest& r) {
        seen = r;
        r.printerName.clear(); // never paper from a test
        r.copies = c.copiesAsked;
        return c.print;
    });
    rt::PrintChoice choice;
    ASSERT_EQ(rt::PrinterSettings::printDialog(nullptr, "Month - 2004", choice), c.rc);
    EXPECT_EQ(seen.documentName, "Month - 2004");
    EXPECT_EQ(seen.pdfFile, dataPath("Month - 2004.pdf"));
    EXPECT_EQ(seen.copies, 1) << "the dialog opens on one copy";
    if (c.rc != 1) {
        EXPECT_EQ(choice.printer, nullptr);
        return;
    }
    ASSERT_NE(choice.printer, nullptr);
    EXPECT_EQ(choice.copies, c.copiesGiven);
    EXPECT_EQ(choice.pdfFile, dataPath("Month - 2004.pdf"));
    EXPECT_EQ(choice.printer->width(), 5100) << "a Letter page at 600 pixels per inch";
    EXPECT_EQ(choice.printer->height(), 6600);

    QPainter p(choice.printer);
    ASSERT_TRUE(p.isActive());
    for (int copy = 1; copy <= choice.copies; ++copy) {
        if (copy > 1) {
            ASSERT_TRUE(choice.printer->newPage());
        }
        p.setFont(QFont(p.font().family(), 24));
        p.drawText(QRect(300, 300, 4000, 600), Qt::AlignLeft, QStringLiteral("Copy %1").arg(copy));
    }
    ASSERT_TRUE(p.end());
    const QString text = pdfText(choice.pdfFile);
    for (int copy = 1; copy <= c.copiesGiven; ++copy)
        EXPECT_TRUE(text.contains(QStringLiteral("Copy %1").arg(copy))) << text.toStdString();
    EXPECT_EQ(text.count(QChar('\f')), c.copiesGiven) << "one page a copy";
}

INSTANTIATE_TEST_SUITE_P(Runtime, PrintDialogAnswers,
                         ::testing::Values(PrintDialogCase{"oneCopy", true, 1, 1, 1},
                                           PrintDialogCase{"threeCopies", true, 3, 1, 3},
                                           PrintDialogCase{"noCopiesMeansOne", true, 0, 1, 1},
                                           PrintDialogCase{"cancel", false, 3, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class PrintDialogUnanswered : public UiTest {};

TEST_F(PrintDialogUnanswered, OffscreenPrintsNothing) {
    rt::PrintChoice choice;
    EXPECT_EQ(rt::PrinterSettings::printDialog(nullptr, "Month - 2004", choice), -1);
    EXPECT_EQ(choice.printer, nullptr);
    EXPECT_FALSE(QFile::exists(dataPath("Month - 2004.pdf")));
}
