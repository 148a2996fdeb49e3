#pragma once

#include "runtime/ui/parm.h"

#include <QString>
#include <any>

namespace rt {

// The message object: the opening parameter of the last window opened with one, and
// the value given by the last window closed with a return value.
struct Message {
    double DoubleParm = 0;
    QString StringParm;
    std::any PowerObjectParm;

    // The object parameter when it holds a T, else nullptr.
    template <class T> T* object() { return std::any_cast<T>(&PowerObjectParm); }

    // Stores a parameter in the field of its kind; the other fields keep their values.
    void set(const Parm& p);
    // The field of `kind` as a parameter.
    Parm get(Parm::Kind kind) const;
    void clear() { *this = Message{}; }
};

// The runtime's one message object.
extern Message message;

} // namespace rt
