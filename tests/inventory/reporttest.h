#pragma once

#include "inventory/w_inventory.h"
#include "runtime/datafolder.h"
#include "tests/inventory/itemstest.h"

#include <QProcess>

// The inventory reports, opened from the hub as the operator opens them.
class ReportTest : public ListTest {
protected:
    template <class W> W* openFromHub(const char* button, const char* window) {
        hub = dynamic_cast<w_inventory*>(rt::open("w_inventory"));
        EXPECT_NE(hub, nullptr);
        if (!hub)
            return nullptr;
        hub->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
        auto* w = dynamic_cast<W*>(rt::WindowRegistry::instance(QString::fromLatin1(window)));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A key pressed while the report has the keyboard.
    static void press(rt::Window* w, int key) {
        rt::KeyTracker::install()->press(key);
        w->key(key, 0);
        rt::KeyTracker::install()->releaseAll();
    }
    static QString pdfText(const QString& file) {
        QProcess p;
        p.start("pdftotext", {"-layout", rt::dataFile(file), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Prints the report through the print dialog and reads the PDF back.
    static QString printed(rt::Window* report, const QString& dataobject) {
        report->triggerevent("pb_print", rt::Event::Clicked);
        rt::Window* print = rt::WindowRegistry::instance("w_print");
        EXPECT_NE(print, nullptr);
        if (!print)
            return {};
        print->triggerevent("cb_print", rt::Event::Clicked);
        return pdfText(dataobject + QStringLiteral(".pdf"));
    }
    w_inventory* hub = nullptr;
};
