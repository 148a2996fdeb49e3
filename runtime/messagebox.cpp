/*
 * Shows modal message boxes and reports the pressed button as a 1-based number. Both MessageBox
 * overloads end in the longer one, which packs its arguments into a request and hands it to the
 * installed answerer, if there is one, before any widget is created. Otherwise it builds a
 * QMessageBox, recording the buttons in `order`, from which the default, the Escape button and the
 * result are all taken.
 */
#include "runtime/messagebox.h"

#include "runtime/ui/typeahead.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace rt {

namespace {
MessageAnswerer& answerer() {
    static MessageAnswerer a;
    return a;
}
} // namespace

// Restoring is done by passing the returned answerer back in, so replacements can nest.
MessageAnswerer SetMessageAnswerer(MessageAnswerer a) {
    MessageAnswerer old = std::move(answerer());
    answerer() = std::move(a);
    return old;
}

int MessageBox(const QString& title, const QString& text, int icon, int buttons,
               int defaultButton) {
    return MessageBox(title, text, icon, buttons, defaultButton, QString(), nullptr);
}

int MessageBox(const QString& title, const QString& text, int icon, int buttons, int defaultButton,
               const QString& checkBox, bool* checked) {
    MessageRequest req{title, text, icon, buttons, defaultButton, checkBox, checked};
    if (answerer())
        return answerer()(req);

    QWidget* owner = TypeAhead::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(title);
    // Texts quote what was typed and what the database said: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Both a label and a place for the state are needed; otherwise no check box appears.
    if (checked && !checkBox.isEmpty()) {
        auto* cb = new QCheckBox(checkBox, &box);
        cb->setChecked(*checked);
        box.setCheckBox(cb);
    }
    switch (icon) {
    case Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Question:
        box.setIcon(QMessageBox::Question);
        break;
    case StopSign:
        box.setIcon(QMessageBox::Critical);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
    }
    // Numbering follows this list, not the screen, where Qt arranges buttons by platform custom.
    QList<QAbstractButton*> order;
    switch (buttons) {
    case OKCancel:
        order << box.addButton(QMessageBox::Ok) << box.addButton(QMessageBox::Cancel);
        break;
    case YesNo:
        order << box.addButton(QMessageBox::Yes) << box.addButton(QMessageBox::No);
        break;
    case YesNoCancel:
        order << box.addButton(QMessageBox::Yes) << box.addButton(QMessageBox::No)
              << box.addButton(QMessageBox::Cancel);
        break;
    case RetryCancel:
        order << box.addButton(QMessageBox::Retry) << box.addButton(QMessageBox::Cancel);
        break;
    default:
        order << box.addButton(QMessageBox::Ok);
    }
    // With YesNo, 2 picks order[1], No. A number out of range leaves the choice to Qt.
    if (defaultButton >= 1 && defaultButton <= order.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(order[defaultButton - 1]));
    // Escape acts as the last button: Cancel where there is one, No for YesNo, OK when alone.
    box.setEscapeButton(order.last());
    // The keyboard goes back to the window the box was shown over (or, that one gone, to the
    // window the clerk sees): keys typed next reach the control that has it.
    execDialog(box);
    // Written back whichever button closed the box, Cancel included.
    if (checked && box.checkBox())
        *checked = box.checkBox()->isChecked();
    // If no listed button was clicked, indexOf gives -1 and the last number is returned, matching
    // Escape: 3 for YesNoCancel.
    int pressed = int(order.indexOf(box.clickedButton()));
    return pressed < 0 ? int(order.size()) : pressed + 1;
}

} // namespace rt
