#pragma once

#include "bench/hotel_generator.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/printersettings.h"
#include "runtime/ui/window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/userinput.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <memory>

// While one lives, message boxes show as a person sees them, to be answered by input
// (input::whenDialog), instead of by the test's script.
class ShownBoxes {
public:
    ShownBoxes() : scripted_(rt::SetMessageAnswerer(nullptr)) {}
    ~ShownBoxes() { rt::SetMessageAnswerer(std::move(scripted_)); }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

private:
    rt::MessageAnswerer scripted_;
};

// A day at the front desk as a person works it: the program starts on a small generated
// hotel, the manager logs on by typing, and every step after that is a click or a key
// delivered to what the screen shows. Windows that wait for an answer are answered the
// same way; message boxes are answered by the harness and recorded.
class Journey : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program started and the manager logged on; the frame is up.
    void startAndLogOn(const QString& id = QStringLiteral("vxk"),
                       const QString& password = QStringLiteral("kfw"));

    // The open window of a class (nullptr when not open).
    static rt::Window* window(const QString& className);
    // A control of a window by its name, or by "user object/name".
    static QWidget* widget(rt::Window* w, const QString& path);
    template <class T> static T* widget(rt::Window* w, const QString& path) {
        return qobject_cast<T*>(widget(w, path));
    }
    static rt::DataWindow* datawindow(rt::Window* w, const QString& path) {
        return widget<rt::DataWindow>(w, path);
    }

    // A click on a control of a window.
    static bool click(rt::Window* w, const QString& path);
    // A click on a cell of a DataWindow (the column's field in `row`).
    static bool clickCell(rt::DataWindow* dw, const QString& column, long row);
    // A click on a row of a DataWindow (on the first field it shows in the row).
    static bool clickRow(rt::DataWindow* dw, long row, bool twice = false);
    // A click on a tab of a tab control, by its caption without the '&'.
    static bool clickTab(rt::Window* w, const QString& tabControl, const QString& caption);
    // In a drop-down cell: the click opens its list, typing finds the entry, Enter takes it.
    static void choose(rt::DataWindow* dw, const QString& column, long row, const QString& typed);
    // Print clicked in `w`, then Print in the print window of class `printWindow` and in
    // the print dialog, keeping the PDF file it proposes; returns that file.
    static QString printToProposedFile(rt::Window* w, const QString& printButton,
                                       const QString& printWindow);
    // Typed into the control: clicked first, what it holds replaced.
    static void typeInto(rt::Window* w, const QString& path, const QString& text);

    // The frame's greeting is clicked away when it covers the buttons.
    void clearGreeting();
    // A guest staying in room 101 from yesterday for three nights at 120.00 a night with
    // the generated hotel's tax, nothing paid: reservation 9001, "Ellis, Kit".
    void addGuestInTheHouse();
    // The first reservation of the reservation list shown on screen whose number meets
    // `wanted`; 0 when none.
    static long reservationOnScreen(rt::DataWindow* list,
                                    const std::function<bool(qint64 number)>& wanted,
                                    qint64* number);
    // The frame's Reservations button, then the reservation's row clicked in the list.
    rt::Window* openReservations();
    // The reservations window with the first reservation on screen that meets `wanted`
    // clicked (`twice`: to its detail); nullptr, with the step that failed, when there is none.
    rt::Window* openReservationOnScreen(const std::function<bool(qint64 number)>& wanted,
                                        qint64* number, bool twice = false);
    // The cell of `dw` that has the keyboard; nullptr, with a failure, when none has it.
    static QLineEdit* cellWithKeyboard(rt::DataWindow* dw);
    // A value read back from the database.
    rt::Value value(const QString& sql, const std::vector<rt::Value>& args = {});
    // The text a DataWindow shows for a column in a row, as drawn.
    static QString shown(rt::DataWindow* dw, const QString& column, long row);

    std::unique_ptr<input::Attended> attended_;
};
