#pragma once

#include <QString>
#include <functional>

namespace rt {

// Icon codes: 1 input errors, refusals and warnings; 2 database errors and notices;
// 3 questions. 0 is the platform's plain box.
enum MsgIcon { NoIcon = 0, Exclamation = 1, Information = 2, Question = 3, StopSign = 4 };
// Button sets: OK alone, OK/Cancel, Yes/No (4), Yes/No/Cancel (5), Retry/Cancel.
enum MsgButtons { OK = 0, OKCancel = 1, YesNo = 4, YesNoCancel = 5, RetryCancel = 6 };

struct MessageRequest {
    QString title;
    QString text;
    int icon = NoIcon;
    int buttons = OK;
    int defaultButton = 1;
    // An optional check box under the text: its label, and where its state goes in and
    // out (an answerer sets *checked).
    QString checkBox;
    bool* checked = nullptr;
};

// Shows a modal message box and returns the 1-based number of the button pressed
// (OK 1; Yes 1, No 2, Cancel 3). "\n" and "\t" in the text are a line break and a tab.
int MessageBox(const QString& title, const QString& text, int icon = NoIcon, int buttons = OK,
               int defaultButton = 1);
// The same box with a check box labelled `checkBox`; `*checked` gives its state at the
// start and receives it when the box closes.
int MessageBox(const QString& title, const QString& text, int icon, int buttons, int defaultButton,
               const QString& checkBox, bool* checked);

// Tests install an answerer in place of the dialog; pass nullptr to go back to the
// real dialog. Returns the previous answerer.
using MessageAnswerer = std::function<int(const MessageRequest&)>;
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

} // namespace rt
