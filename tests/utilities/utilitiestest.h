#pragma once

#include "globals/globals.h"
#include "runtime/dw/dataobject.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "tests/runtime_ui/uitest.h"

#include <functional>
#include <memory>
#include <vector>

// Dialog tests: a fresh database, lists as DataWindow controls filled in place, and the
// response windows driven through the registry's hook.
class UtilitiesTest : public UiTest {
protected:
    bool connectOnSetUp() const override { return true; }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        UiTest::TearDown();
    }

    // A list with one column of the given type, filled with `values` in order.
    std::unique_ptr<rt::DataWindow> list(const QString& column, rt::ColumnType type,
                                         const std::vector<rt::Value>& values,
                                         const QString& other = QStringLiteral("location")) {
        rt::DataObjectDef d(QStringLiteral("d_test_list"));
        d.presentation(rt::Presentation::Tabular);
        d.column(column, type).at(10, 4, 400);
        d.column(other, rt::ColumnType::text(35)).at(420, 4, 400);
        auto dw = std::make_unique<rt::DataWindow>();
        dw->setDataObject(d);
        for (const rt::Value& v : values) {
            const long r = dw->insertrow(0);
            dw->setitem(r, 1, v);
        }
        dw->resize(400, 300);
        return dw;
    }

    // Rows selected in the list, in order.
    static std::vector<long> selected(const rt::DataWindow& dw) {
        std::vector<long> rows;
        for (long r = dw.getselectedrow(0); r > 0; r = dw.getselectedrow(r))
            rows.push_back(r);
        return rows;
    }

    // Ends a search dialog the operator's way: the Cancel button when `keys` is empty,
    // else the window's key handler with every key of `keys` held down.
    static void endSearch(rt::Window* w, const std::vector<int>& keys) {
        if (keys.empty()) {
            w->triggerevent(QStringLiteral("cb_cancel"), rt::Event::Clicked);
            return;
        }
        for (int k : keys)
            rt::KeyTracker::install()->press(k);
        w->key(keys.back(), 0);
        rt::KeyTracker::install()->releaseAll();
    }

    // Runs `drive` on the response window `name` once it shows, opened with `parm`.
    static void openDriven(const QString& name, const rt::Parm& parm,
                           std::function<void(rt::Window*)> drive, rt::Window* parent = nullptr) {
        rt::WindowRegistry::setResponseHook(std::move(drive));
        rt::openWithParm(name, parm, parent);
        rt::WindowRegistry::setResponseHook(nullptr);
    }
};
