/*
 * Keeps one process-wide hash from lower-cased name to either a finished definition or a factory
 * that can make one. Registration fills one of the two; the first lookup runs the factory and
 * stores its result in the entry, so later lookups share the same immutable object.
 */
#include "runtime/dw/dataobjects.h"

#include <QHash>

namespace rt {

namespace {

struct Entry {
    DataObjects::Factory factory;
    std::shared_ptr<const DataObjectDef> def;
};

// Filled during static initialisation, before main; read afterwards.
QHash<QString, Entry>& table() {
    static QHash<QString, Entry> t;
    return t;
}

} // namespace

bool DataObjects::add(DataObjectDef def) {
    // The key must be taken first, since the next line moves def away.
    QString key = def.name.toLower();
    table().insert(key, Entry{{}, std::make_shared<const DataObjectDef>(std::move(def))});
    return true;
}

bool DataObjects::add(const QString& name, Factory factory) {
    table().insert(name.toLower(), Entry{std::move(factory), {}});
    return true;
}

std::shared_ptr<const DataObjectDef> DataObjects::find(const QString& name) {
    auto it = table().find(name.trimmed().toLower());
    if (it == table().end())
        return nullptr;
    if (!it->def) {
        DataObjectDef d = it->factory();
        if (d.name.isEmpty())
            d.name = name.trimmed();
        it->def = std::make_shared<const DataObjectDef>(std::move(d));
    }
    return it->def;
}

QStringList DataObjects::names() {
    QStringList l;
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        l << (it->def ? it->def->name : it.key());
    l.sort();
    return l;
}

} // namespace rt
