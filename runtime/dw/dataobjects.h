#pragma once

#include "runtime/dw/dataobject.h"

#include <QString>
#include <functional>
#include <memory>

namespace rt {

// The data objects of the program, by name (case-insensitive). Libraries register
// theirs at start-up with RT_DATAOBJECT; a definition is built on first use.
class DataObjects {
public:
    using Factory = std::function<DataObjectDef()>;

    // Registers (or replaces) a definition; returns true so that it can initialise a
    // static.
    static bool add(DataObjectDef def);
    static bool add(const QString& name, Factory factory);
    static std::shared_ptr<const DataObjectDef> find(const QString& name);
    static QStringList names();
};

} // namespace rt

// Declares and registers a data object:
//   RT_DATAOBJECT(d_discounts) {
//       rt::DataObjectDef d("d_discounts");
//       ...
//       return d;
//   }
#define RT_DATAOBJECT(objname)                                                                     \
    static rt::DataObjectDef rt_dataobject_##objname();                                            \
    [[maybe_unused]] static const bool rt_dataobject_registered_##objname =                        \
        rt::DataObjects::add(QStringLiteral(#objname), &rt_dataobject_##objname);                  \
    static rt::DataObjectDef rt_dataobject_##objname()
