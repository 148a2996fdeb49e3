#pragma once

#include <QString>
#include <QVariantList>

class QWidget;

// Texts by number and the calendar's boxes. Texts keep "\r" for their line breaks;
// the boxes show them as lines. Every show operation gives 0, so that a failing routine
// can end by giving back the box's result.

// The text of `id`: 60000..60132 from the built-in message table, others from the
// program's string table. An unknown number shows an error box and gives an empty text.
QString GetString(int id);
// printf-style filling in one pass (%s %d %u %ld %lu %05d %%): a "%1" or "%s" inside an
// argument stays as typed.
QString FormatText(const QString& format, const QVariantList& args = {});

int ShowErrorText(const QString& format, const QVariantList& args = {});
int ShowErrorById(int id, const QVariantList& args = {});
int ShowMessageText(QWidget* owner, const QString& title, const QString& format,
                    const QVariantList& args = {});
int ShowStringMessage(QWidget* owner, int titleId, int textId, const QVariantList& args = {});
// 1 for Yes, else 0.
int AskQuestionText(QWidget* owner, int defaultYes, const QString& title, const QString& format,
                    const QVariantList& args = {});
int AskStringQuestion(QWidget* owner, int defaultYes, int titleId, int textId,
                      const QVariantList& args = {});
// 1: exit; 0: stay. Asks only while `confirm` is set; Yes takes the check box into it.
int ConfirmExit(QWidget* owner, int& confirm);
// The information sound.
int MessageSound();
