/*
 * Moves parameters into and out of the shared message object, one field for each kind, so a number
 * stored later leaves an earlier string in place.
 */
#include "runtime/ui/message.h"

namespace rt {

Message message;

void Message::set(const Parm& p) {
    switch (p.kind) {
    case Parm::Number:
        DoubleParm = p.number;
        break;
    case Parm::String:
        StringParm = p.string;
        break;
    case Parm::Object:
        PowerObjectParm = p.object;
        break;
    case Parm::None:
        break;
    }
}

// Only the field asked for is copied; None carries no value.
Parm Message::get(Parm::Kind kind) const {
    Parm p;
    p.kind = kind;
    if (kind == Parm::Number)
        p.number = DoubleParm;
    else if (kind == Parm::String)
        p.string = StringParm;
    else if (kind == Parm::Object)
        p.object = PowerObjectParm;
    return p;
}

} // namespace rt
