#pragma once

#include <QStringList>

#include <initializer_list>
#include <span>

class ControlArray;
namespace rt {
class ControlHost;
}

// Fills control resize arrays from element 1 with a window's controls, in the order
// given:
//     const ResizeArrayFill fill(*this);
//     fill(go_st, {"st_company", "st_1"});
class ResizeArrayFill {
public:
    explicit ResizeArrayFill(const rt::ControlHost& host) : host_(host) {}

    void operator()(ControlArray& array, std::initializer_list<const char*> names) const;
    void operator()(ControlArray& array, std::span<const char* const> names) const;
    void operator()(ControlArray& array, const QStringList& names) const;

private:
    const rt::ControlHost& host_;
};
