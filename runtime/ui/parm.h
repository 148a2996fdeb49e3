#pragma once

#include <QString>
#include <any>

namespace rt {

// The value a window is opened with or closed with: a number, a string or an object
// (a structure by value, or a pointer to a control such as a DataWindow).
struct Parm {
    enum Kind { None, Number, String, Object };

    Kind kind = None;
    double number = 0;
    QString string;
    std::any object;

    Parm() = default;
    Parm(double n) : kind(Number), number(n) {}
    Parm(int n) : kind(Number), number(n) {}
    Parm(long n) : kind(Number), number(double(n)) {}
    Parm(long long n) : kind(Number), number(double(n)) {}
    Parm(const QString& s) : kind(String), string(s) {}
    Parm(const char* s) : kind(String), string(QString::fromUtf8(s)) {}

    // An object parameter: Parm::of(istr_searchname), Parm::of(dw_1).
    template <class T> static Parm of(T value) {
        Parm p;
        p.kind = Object;
        p.object = std::move(value);
        return p;
    }
    // The object parameter when it holds a T, else nullptr.
    template <class T> T* objectAs() { return std::any_cast<T>(&object); }
    template <class T> const T* objectAs() const { return std::any_cast<T>(&object); }

    bool isNull() const { return kind == None; }
};

} // namespace rt
