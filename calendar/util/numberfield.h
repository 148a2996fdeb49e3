#pragma once

#include <QWidget>

class QLineEdit;

// A digit-only number field with up and down buttons (and the arrow keys) that step
// within a range. It never clamps what is typed: the dialog's check sees it as it is.
class NumberField : public QWidget {
    Q_OBJECT
public:
    NumberField(int lower, int upper, QWidget* parent = nullptr);
    // The number typed; 0 for an empty field or one too long to be a number.
    qint64 value() const;
    void setValue(qint64 v);
    void setRange(int lower, int upper);
    QLineEdit* edit() const { return edit_; }
    void step(int by);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    int lower_, upper_;
};
